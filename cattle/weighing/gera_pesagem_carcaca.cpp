#include "cattle/weighing/gera_pesagem_carcaca.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <cmath>
#include <random>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {
db::Connection& base() { return db::defaultDatabase()->connection(); }
const QString kUltrapassa = "Valor ultrapassa a Quantidade de Cabeças existente no Lote!";
}  // namespace

TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(QWidget* owner, const LotePesagem& l)
    : TF_Single_Form5(owner, "F_GeraPesagemCarcaca"), lote(l) {
    setCaption("Gera Pesagem das Carcaças");
    B_Sair->setCaption("&Executa");
    B_Sair->setHint("Gera as pesagens do lote");
    SpeedButton2 = ToolBar1->adicionaBotao("SpeedButton2", "&Desfazer", "Desfaz as pesagens geradas");
    SpeedButton1 = ToolBar1->adicionaBotao("SpeedButton1", "&Sair", "Fechar a tela");
    auto* corpo = new QWidget(this);
    auto* col = new QVBoxLayout(corpo);
    auto* info = ui::addRow(col);
    lblOrdem = ui::labelled(info, "Ordem Compra", new ui::Label(corpo, "lblOrdem"));
    lblDataAbate = ui::labelled(info, "Data Abate", new ui::Label(corpo, "lblDataAbate"));
    lblLote = ui::labelled(info, "Lote", new ui::Label(corpo, "lblLote"));
    auto* l1 = ui::addRow(col);
    NumEdit1 = ui::labelled(l1, "Quantidade Cabeças", new ui::NumericEdit(corpo, "NumEdit1"));
    NumEdit1->decimalPlaces = 0;
    NumEdit1->setDisplayFormat("0");
    auto* l2 = ui::addRow(col);
    NumEdit3 = ui::labelled(l2, "Espécie", new ui::NumericEdit(corpo, "NumEdit3"));
    NumEdit3->decimalPlaces = 0;
    NumEdit3->setDisplayFormat("0");
    SpeedButton12 = new ui::SpeedButton(corpo, "SpeedButton12", "...", "Pesquisa Espécie Gado");
    l2->addWidget(SpeedButton12);
    Label9 = new ui::Label(corpo, "Label9", "-");
    l2->addWidget(Label9, 1);
    auto* l3 = ui::addRow(col);
    NumEdit2 = ui::labelled(l3, "Média", new ui::NumericEdit(corpo, "NumEdit2"));
    MovrenDateTimeEdit1 = ui::labelled(l3, "Data Abate", new ui::DateEdit(corpo, "MovrenDateTimeEdit1"));
    edtHoraAbate = ui::labelled(l3, "Hora", new ui::TimeEdit(corpo, "edtHoraAbate"));
    if (layout()) layout()->addWidget(corpo);

    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton1->onClick = [this](QObject*) { closeForm(); };
    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    NumEdit1->onExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit3->onExit = [this](QObject*) { NumEdit3Exit(); };
    NumEdit3->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton12Click();
    };
    MovrenDateTimeEdit1->setDate(db::serverToday());
    edtHoraAbate->setTime(QTime(db::serverNow().time().hour(), db::serverNow().time().minute()));
    finishCreate();
}

void TF_GeraPesagemCarcaca::FormShow() {
    TF_Single_Form5::FormShow();
    NumEdit1->setValue(lote.quantidadePrevista);
    if (lote.dataInicio.isValid()) {
        MovrenDateTimeEdit1->setDate(lote.dataInicio.date());
        edtHoraAbate->setTime(lote.dataInicio.time());
    }
    lblDataAbate->setCaption(lote.dataAbate.isValid() ? lote.dataAbate.toString("dd/MM/yyyy") : QString());
    lblLote->setCaption(db::numberText(lote.idLote));
    lblOrdem->setCaption(db::numberText(lote.idOrdem));
    if (!aleatorio) {
        auto gerador = std::make_shared<std::mt19937>(std::random_device{}());
        aleatorio = [gerador](int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*gerador); };
    }
}

[[noreturn]] void TF_GeraPesagemCarcaca::ultrapassa() {
    ui::showMessage(kUltrapassa, ui::MessageKind::Error);
    NumEdit1->setFocus();
    ui::silentAbort();
}

void TF_GeraPesagemCarcaca::NumEdit1Exit() {
    if (NumEdit1->value() > lote.quantidadePrevista) ultrapassa();
}

void TF_GeraPesagemCarcaca::NumEdit3Exit() {
    if (NumEdit3->value() == 0) return;
    Label9->setCaption(BuscaValor("KORVA_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", "", NumEdit3->value()).toString());
}

void TF_GeraPesagemCarcaca::SpeedButton12Click() {
    NumEdit3->setFocus();
    const QVariant v = PesquisaPrimeiraColuna(
        "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\", SEXO \"Sexo\" FROM KORVA_PEC.ESPECIE_GADO");
    if (v.isNull()) return;
    NumEdit3->setValue(v.toDouble());
    NumEdit3Exit();
}

void TF_GeraPesagemCarcaca::pesos(double& peso1, double& peso2) {
    if (quantidade_cabecas == 1) {
        peso1 = peso2 = NumEdit2->value();
        return;
    }
    ValorRandomico = aleatorio(int(std::trunc(3 * peso_maximo)));
    ValorCalculado = ValorRandomico / 10 + peso_minimo;
    peso1 = arredondaMeioQuilo(ValorCalculado);
    ValorRandomico = aleatorio(int(std::trunc(ValorCalculado)));
    ValorCalculado = ValorRandomico / 100 + ValorCalculado;
    peso2 = arredondaMeioQuilo(ValorCalculado);
}

QVariant TF_GeraPesagemCarcaca::classificacao(double total) {
    const QVariant id = base().scalar(
        "SELECT MIN(ID_CLASSIFICACAO_PESAGEM) FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE ATIVO = 1 "
        "AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO AND :PESO_TOTAL BETWEEN PESO_INICIAL AND PESO_FINAL",
        {{"ID_ESPECIE_GADO", NumEdit3->value()}, {"PESO_TOTAL", total}});
    return id.isNull() ? QVariant(0) : id;
}

void TF_GeraPesagemCarcaca::GeraPesagens() {
    for (int i = 0; i < quantidade_cabecas; ++i) {
        const double id = ProximoSequencial("KORVA_PEC.SQ_CARCACA_PESAGEM");
        const int c1 = ++numero_carcaca, c2 = ++numero_carcaca;
        double p1 = 0, p2 = 0;
        pesos(p1, p2);
        base().execute(
            "INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, PESO1, "
            "PESO2, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE, ID_ESPECIE_GADO, ORIGEM, MODIFICADO) "
            "VALUES (:I, :C, :C1, :C2, :P1, :P2, 24, 54, :L, :E, 'M', 0)",
            {{"I", id}, {"C", classificacao(p1 + p2)}, {"C1", c1}, {"C2", c2}, {"P1", p1}, {"P2", p2},
             {"L", lote.idLote}, {"E", NumEdit3->value()}});
    }
}

void TF_GeraPesagemCarcaca::SobrepoeCarcacas() {
    int sobra = quantidade_cabecas;
    for (double id : sobrepor_) {
        if (sobra <= 0) break;
        const int c1 = ++numero_carcaca, c2 = ++numero_carcaca;
        double p1 = 0, p2 = 0;
        pesos(p1, p2);
        base().execute("UPDATE KORVA_PEC.CARCACA_PESAGEM SET CARCACA1 = :C1, CARCACA2 = :C2, PESO1 = :P1, PESO2 = :P2, "
                       "ID_CLASSIFICACAO_PESAGEM = :C, ID_QUALIDADE_CARCACA = 24, ID_TIPIFICACAO_GADO = 54, "
                       "ID_ESPECIE_GADO = :E, MODIFICADO = 0 WHERE ID_CARCACA_PESAGEM = :I",
                       {{"C1", c1}, {"C2", c2}, {"P1", p1}, {"P2", p2}, {"C", classificacao(p1 + p2)},
                        {"E", NumEdit3->value()}, {"I", id}});
        --sobra;
    }
    // Heads beyond the rows there were to overwrite are written as new weighings, numbered on.
    if (sobra > 0) {
        const int todas = quantidade_cabecas;
        quantidade_cabecas = sobra;
        const int numeroAtual = numero_carcaca;
        numero_carcaca = std::max(numeroAtual, base().scalar("SELECT NVL(MAX(GREATEST(NVL(CARCACA1, 0), NVL(CARCACA2, 0))), 0) "
                                                             "FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L",
                                                             {{"L", lote.idLote}})
                                                      .toInt());
        GeraPesagens();
        quantidade_cabecas = todas;
    }
}

void TF_GeraPesagemCarcaca::UpdateCarcacas() {
    const int n = int(std::trunc(NumEdit1->value() * 30 / 100));
    const db::ResultSet qualidades = base().select(
        "SELECT ID_QUALIDADE_CARCACA FROM KORVA_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA <> 24 "
        "ORDER BY ID_QUALIDADE_CARCACA");
    const db::ResultSet pesagens = base().select(
        "SELECT ID_CARCACA_PESAGEM FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE "
        "ORDER BY PESO2, ID_CARCACA_PESAGEM",
        {{"ID_LOTE_ABATE", lote.idLote}});
    for (int i = 0; i < n && i < pesagens.rows.size() && !qualidades.rows.isEmpty(); ++i) {
        const QVariant qualidade = qualidades.rows[std::min<int>(i, int(qualidades.rows.size()) - 1)][0];
        base().execute("UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_QUALIDADE_CARCACA = :Q, ID_TIPIFICACAO_GADO = 54 "
                       "WHERE ID_CARCACA_PESAGEM = :I",
                       {{"Q", qualidade}, {"I", pesagens.rows[i][0]}});
    }
}

// The lot's weighings written and qualified in one save: all of them, or on a failure none.
void TF_GeraPesagemCarcaca::gravaPesagens(const std::function<void()>& escreve) {
    {
        db::WholeSave save(*db::defaultDatabase());
        escreve();
        UpdateCarcacas();
        save.commit();
    }
    ui::showMessage("Processamento Concluído com Sucesso! ", ui::MessageKind::Information);
}

void TF_GeraPesagemCarcaca::B_SairClick(QObject*) {
    if (NumEdit1->value() == 0 || NumEdit2->value() == 0 || NumEdit3->value() == 0) {
        ui::showMessage("É necessário informar os parâmetros!", ui::MessageKind::Error);
        return;
    }
    struct Habilita {
        ui::SpeedButton* b;
        ~Habilita() { b->setEnabled(true); }
    } habilita{SpeedButton2};
    ValorRandomico = 0;
    ValorCalculado = 0;
    quantidade_cabecas = int(std::trunc(NumEdit1->value()));
    const double media = NumEdit2->value();
    ValorPercentual = media * 20 / 100;
    peso_minimo = media - ValorPercentual;
    peso_maximo = media + ValorPercentual;
    if (!lote.dataInicio.isValid() && MovrenDateTimeEdit1->date().isValid()) {
        const QTime hora = edtHoraAbate->time();
        lote.dataInicio = QDateTime(MovrenDateTimeEdit1->date(), hora.isValid() ? hora : QTime(0, 0));
        base().execute("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_INICIO = :D WHERE ID_LOTE_ABATE = :L",
                       {{"D", db::toJulian(lote.dataInicio)}, {"L", lote.idLote}});
    }
    const db::ResultSet rs = base().select(
        "SELECT COUNT(*), MIN(ID_CARCACA_PESAGEM), MAX(ID_CARCACA_PESAGEM), NVL(MAX(CARCACA1), 0), NVL(MAX(CARCACA2), 0) "
        "FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L",
        {{"L", lote.idLote}});
    const int quantidade = rs.rows[0][0].toInt();
    const double prevista = lote.quantidadePrevista;
    if (ui::ask("Deseja Gerar Pesagens para o Lote selecionado?") != ui::mrYes) return;
    if (quantidade == 0) {
        if (quantidade_cabecas > prevista) ultrapassa();
        numero_carcaca = 0;
        gravaPesagens([this] { GeraPesagens(); });
        return;
    }
    if (ui::ask("Já existem Pesagens para o Lote selecionado, deseja substituí-las?") == ui::mrYes) {
        if (quantidade_cabecas + (quantidade_cabecas - quantidade) > prevista) ultrapassa();
        const db::ResultSet linhas = base().select(
            "SELECT ID_CARCACA_PESAGEM, NVL(CARCACA1, 0), NVL(CARCACA2, 0) FROM KORVA_PEC.CARCACA_PESAGEM "
            "WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE AND ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA AND :ULTIMA ORDER BY ID_CARCACA_PESAGEM",
            {{"ID_LOTE_ABATE", lote.idLote}, {"PRIMEIRA", rs.rows[0][1]}, {"ULTIMA", rs.rows[0][2]}});
        sobrepor_.clear();
        for (const auto& r : linhas.rows) sobrepor_.push_back(r[0].toDouble());
        numero_carcaca = std::max(linhas.rows[0][1].toInt(), linhas.rows[0][2].toInt()) - 2;
        gravaPesagens([this] { SobrepoeCarcacas(); });
        return;
    }
    if (quantidade_cabecas + quantidade > prevista) ultrapassa();
    numero_carcaca = std::max(rs.rows[0][3].toInt(), rs.rows[0][4].toInt());
    gravaPesagens([this] { GeraPesagens(); });
}

void TF_GeraPesagemCarcaca::SpeedButton2Click() {
    const int n = int(std::lround(NumEdit1->value()));
    if (ui::ask("Deseja Desfazer o Processo? ") != ui::mrYes) return;
    // Only the weighings this window wrote are removed, newest first.
    const db::ResultSet rs = base().select(
        "SELECT ID_CARCACA_PESAGEM FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE "
        "AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO AND ORIGEM = 'M' ORDER BY ID_CARCACA_PESAGEM DESC",
        {{"ID_LOTE_ABATE", lote.idLote}, {"ID_ESPECIE_GADO", NumEdit3->value()}});
    {
        db::WholeSave save(*db::defaultDatabase());
        for (int i = 0; i < n && i < rs.rows.size(); ++i)
            base().execute("DELETE FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :I", {{"I", rs.rows[i][0]}});
        save.commit();
    }
    ui::showMessage("Processamento Concluído com Sucesso! ", ui::MessageKind::Information);
    SpeedButton2->setEnabled(false);
}
