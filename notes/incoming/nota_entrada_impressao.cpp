#include "notes/incoming/nota_entrada_impressao.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/pesquisa_global5.h"
#include "framework/preview.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/notas_entrada.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/render.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

QVariant pesquisa(const QString& sql, int resultado, int padrao) { return pesquisaEntrada(sql, resultado, padrao, 1); }

}  // namespace

// --- Print dialog ------------------------------------------------------------------------------------------

TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(TF_NotasEntrada& lista)
    : TFilter(nullptr, "F_Nota_Entrada_Impressao"), lista_(lista) {
    setCaption(QString::fromUtf8("Impressão"));
    auto* r1 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(r1, "Cliente", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(lista.DS_Nota_Entrada, "CODIGO_CLIENTE");
    b_Cliente = new ui::SpeedButton(this, "b_Cliente", "...");
    r1->addWidget(b_Cliente);
    Lb_Cliente = new ui::Label(this, "Lb_Cliente");
    r1->addWidget(Lb_Cliente, 1);
    auto* r2 = ui::addRow(Corpo);
    Edit_Propriedade = ui::labelled(r2, "Propriedade", new ui::Edit(this, "Edit_Propriedade"));
    b_propriedade = new ui::SpeedButton(this, "b_propriedade", "...");
    r2->addWidget(b_propriedade);
    Lb_Propriedade = new ui::Label(this, "Lb_Propriedade", "-");
    r2->addWidget(Lb_Propriedade, 1);
    auto* r3 = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(r3, "Transportadora", new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(lista.DS_Nota_Entrada, "SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = new ui::SpeedButton(this, "b_transportadora", "...");
    r3->addWidget(b_transportadora);
    Lb_Transportadora = new ui::Label(this, "Lb_Transportadora");
    r3->addWidget(Lb_Transportadora, 1);
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    Edit_Propriedade->onExit = [this](QObject*) { Edit_PropriedadeExit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    b_Cliente->onClick = [this](QObject*) {
        const QVariant v = pesquisa(QString::fromUtf8("SELECT RAZAO_SOCIAL AS \"Razão Social\", CODIGO_CLIENTE AS \"Código\", "
                                                      "CGC AS \"CGC\", NOME AS \"Fantasia\" FROM KORVA_FIN.CLIENTE"),
                                    2, 1);
        if (v.isNull()) return;
        nota().fieldByName("CODIGO_CLIENTE").setValue(v);
        DBEdit1Exit();
    };
    b_transportadora->onClick = [this](QObject*) {
        const QVariant v = pesquisa(QString::fromUtf8("SELECT RAZAO_SOCIAL AS \"Razão Social\", SEQUENCIAL_TRANSPORTADORA AS "
                                                      "\"Código\" FROM KORVA_VEN.TRANSPORTADORA"),
                                    2, 1);
        if (v.isNull()) return;
        nota().fieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(v);
        DBEdit2Exit();
    };
    b_propriedade->onClick = [this](QObject*) {
        // A note with a customer offers only the properties of that customer's entity; the code is a number
        // written as digits, never the typed text.
        const double cliente = nota().fieldByName("CODIGO_CLIENTE").asFloat();
        const QString doCliente =
            cliente != 0 ? QString(" WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = %1)")
                               .arg(QString::number(cliente, 'f', 0))
                         : QString();
        const QVariant v =
            metodo_ == "METODO_A"
                ? pesquisa(QString::fromUtf8("SELECT ENDERECO AS \"Endereço\", ID_PROPRIEDADE_RURAL AS \"Código\" FROM "
                                             "KORVA_COOP.PROPRIEDADE_RURAL") + doCliente,
                           2, 1)
                : pesquisa(QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", ID_PROPRIEDADE_RURAL AS \"Código\" FROM "
                                             "KORVA_PEC.PROPRIEDADE_RURAL"),
                           2, 1);
        if (v.isNull()) return;
        Edit_Propriedade->setText(v.toString());
        Edit_PropriedadeExit();
    };
    // F3 in a code field presses its lookup button; the customer and property buttons only while enabled.
    const struct {
        ui::Control* campo;
        ui::SpeedButton* botao;
        bool seHabilitado;
    } f3[] = {{DBEdit1, b_Cliente, true}, {Edit_Propriedade, b_propriedade, true}, {DBEdit2, b_transportadora, false}};
    for (const auto& t : f3) {
        ui::SpeedButton* botao = t.botao;
        const bool seHabilitado = t.seHabilitado;
        t.campo->onKeyDown = [botao, seHabilitado](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (!seHabilitado || botao->isEnabled())) botao->click();
        };
    }
    onShow = [this](ui::Form&) { FormShowImpressao(); };
    finishCreate();
}

db::Query& TF_Nota_Entrada_Impressao::nota() const { return *lista_.Q_Nota_Entrada; }

void TF_Nota_Entrada_Impressao::FormShowImpressao() {
    DBEdit2Exit();
    metodo_ = ValorConfiguracao("calculo_faturamento").toString().trimmed();
    const bool propriedadeVisivel = metodo_ == "METODO_A" || metodo_ == "METODO_C";
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Propriedade, b_propriedade, Lb_Propriedade})
        w->setVisible(propriedadeVisivel);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_Cliente, Lb_Cliente}) w->setVisible(metodo_ != "METODO_C");
    if (propriedadeVisivel) {
        Edit_Propriedade->setText(nota().fieldByName("ID_PROPRIEDADE_RURAL").asString());
        if (metodo_ == "METODO_A") {
            Edit_PropriedadeExit();
            tipoCliente = nota().fieldByName("CODIGO_CLIENTE").asFloat() != 0 ? "I" : "G";
        }
    } else {
        Edit_Propriedade->clear();
    }
    if (nota().state() == db::DataSetState::Browse) nota().edit();
    propriedade = 0;
}

void TF_Nota_Entrada_Impressao::DBEdit1Exit() {
    nota().fieldByName("RAZAO_SOCIAL_CLIENTE")
        .setValue(BuscaValor("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", {}, nota().fieldByName("CODIGO_CLIENTE").value()));
    Lb_Cliente->setCaption(nota().fieldByName("RAZAO_SOCIAL_CLIENTE").asString());
}

void TF_Nota_Entrada_Impressao::Edit_PropriedadeExit() {
    const QString chave = Edit_Propriedade->text().trimmed();
    if (chave.isEmpty()) {
        Lb_Propriedade->setCaption("-");
        return;
    }
    const QVariant nome = metodo_ == "METODO_A"
                              ? BuscaValor("KORVA_COOP.PROPRIEDADE_RURAL", "ENDERECO", "ID_PROPRIEDADE_RURAL", {}, chave)
                              : BuscaValor("KORVA_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", {}, chave);
    Lb_Propriedade->setCaption(nome.isNull() ? "-" : nome.toString());
    if (metodo_ != "METODO_A") nota().fieldByName("ID_PROPRIEDADE_RURAL").setValue(chave.toDouble());
}

void TF_Nota_Entrada_Impressao::DBEdit2Exit() {
    Lb_Transportadora->setCaption(BuscaValor("KORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", {},
                                             nota().fieldByName("SEQUENCIAL_TRANSPORTADORA").value())
                                      .toString());
}

void TF_Nota_Entrada_Impressao::B_OKClick() {
    db::Query& n = nota();
    if (metodo_ != "METODO_C" &&
        conexao().scalar("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", {{"C", n.fieldByName("CODIGO_CLIENTE").value()}})
                .toInt() == 0) {
        ui::showMessage(QString::fromUtf8("Cliente não cadastrado !"), ui::MessageKind::Error);
        return;
    }
    if (n.fieldByName("CGC_CLIENTE").asString().isEmpty())
        n.fieldByName("CGC_CLIENTE")
            .setValue(conexao().scalar("SELECT MIN(CGC) FROM KORVA_FIN.CLIENTE WHERE CGC = :C",
                                       {{"C", n.fieldByName("CGC_FORNECEDOR").asString()}}));
    const QString chave = Edit_Propriedade->text().trimmed();
    if (!chave.isEmpty()) {
        propriedade = chave.toDouble();
        n.fieldByName("ID_PROPRIEDADE_RURAL").setValue(propriedade);
    } else {
        n.fieldByName("ID_PROPRIEDADE_RURAL").clear();
    }
    if (n.state() == db::DataSetState::Edit) {
        db::Database* base = n.database();
        const bool propria = !base->inTransaction();
        if (propria) base->startTransaction();
        try {
            n.post();
            n.applyUpdates();
            if (propria && base->inTransaction()) base->commit();
        } catch (...) {
            if (propria && base->inTransaction()) base->rollback();
            n.cancelUpdates();
            throw;
        }
        n.commitUpdates();
    }
    setModalResult(ui::mrOk);
}

void TF_Nota_Entrada_Impressao::B_CancelaClick() {
    propriedade = 0;
    setModalResult(ui::mrCancel);
}

void TF_NotasEntrada::b_imprime_notaClick() {
    TF_Nota_Entrada_Impressao dialogo(*this);
    struct Depois {
        db::Query* nota;
        ~Depois() {
            if (nota->state() == db::DataSetState::Edit) nota->cancelUpdates();
        }
    } depois{Q_Nota_Entrada};
    if (dialogo.showModal() != ui::mrOk) return;
    const double seq = Q_Nota_Entrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    const QString falha = QString::fromUtf8("Não foi possível executar a impressão da nota!");
    try {
        void* rotina = RotinaImpressao(ImprimeNotaEntrada.coluna);
        reinterpret_cast<RotinaImpressaoTextoNumero>(rotina)(this, RDprint.get(), seq);
    } catch (const std::exception&) {
        throw std::runtime_error(falha.toStdString());
    }
}

// --- Single-note report -------------------------------------------------------------------------------------

TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica(db::Query& nota) : nota_(nota) {
    QRLabel1->text = "Nota de Entrada";
    Report.page.margins = {10, 5, 10, 10};
    QRImage1->visible = false;
    Q_Item_Entrada = new db::Query();
    Q_Item_Entrada->setSql(
        "SELECT I.CODIGO_MATERIAL, M.DESCRICAO AS NOME_MATERIAL, I.CODIGO_ALMOXARIFADO, I.QUANTIDADE_UND, I.UNIDADE_ENTRADA,\n"
        "       I.VALOR_TOTAL, KORVA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, TRUNC(SYSDATE), N.CODIGO_EMPRESA) AS CUSTO_MEDIO /*PRG# 1922*/\n"
        "  FROM KORVA_MAT.ITEM_ENTRADA I JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "  JOIN KORVA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
        "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL > 0 AND I.CODIGO_ALMOXARIFADO > 0\n"
        "   AND I.SEQUENCIAL_NOTA_ENTRADA > 0 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
    report::Band& d = Report.detail();
    d.height = 60;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    struct Cabecalho {
        const char* titulo;
        std::function<QString()> valor;
    };
    const QList<Cabecalho> cabecalhos = {
        {"Número", [this] { return nota_.fieldByName("NOTA_ENTRADA").asString(); }},
        {"Empresa Origem", [this] { return nota_.fieldByName("CODIGO_EMPRESA").asString(); }},
        {"Empresa Destino", [this] { return EmpresaDestino; }},
        {"Entrada", [this] { return nota_.fieldByName("DATA_ENTRADA").asDateTime().toString("dd/MM/yyyy"); }},
        {"Emissão", [this] { return nota_.fieldByName("DATA_EMISSAO").asDateTime().toString("dd/MM/yyyy"); }},
        {"Total dos Itens", [this, br] { return br.toString(nota_.fieldByName("TOTAL_PRODUTOS").asFloat(), 'f', 2); }},
        {"Total da Nota", [this, br] { return br.toString(nota_.fieldByName("VALOR_TOTAL").asFloat(), 'f', 2); }}};
    for (int i = 0; i < cabecalhos.size(); ++i) {
        d.addLabel(QString("Titulo%1").arg(i), 5, 2 + i * 5, 40, 4, QString::fromUtf8(cabecalhos[i].titulo));
        auto valor = cabecalhos[i].valor;
        d.addLabel(QString("Valor%1").arg(i), 50, 2 + i * 5, 60, 4, {}).onGetText = [valor](report::Element&, QString& t) {
            t = valor();
        };
    }
    d.addLabel("Materiais", 5, 40, 100, 5, "M A T E R I A I S");
    report::BandReport& itens = d.addSubReport("Itens");
    itens.pipeline = new report::QueryPipeline(Q_Item_Entrada);
    report::Band& cab = itens.columnHeader();
    cab.height = 5;
    report::Band& linha = itens.detail();
    linha.height = 5;
    struct Coluna {
        const char *titulo, *campo, *formato;
        double x, largura;
    } colunas[] = {{"Item", "CODIGO_MATERIAL", "00000", 5, 15},           {"Material", "NOME_MATERIAL", "", 21, 60},
                   {"Almox.", "CODIGO_ALMOXARIFADO", "000", 82, 12},     {"Qtde.", "QUANTIDADE_UND", "###,##0.00", 95, 22},
                   {"Unid.", "UNIDADE_ENTRADA", "", 118, 12},            {"Total", "VALOR_TOTAL", "###,##0.00", 131, 25},
                   {"C.Médio (R$)", "CUSTO_MEDIO", "###,##0.00", 157, 25}};
    for (const Coluna& c : colunas) {
        cab.addLabel(QString("T_") + c.campo, c.x, 0, c.largura, 4, QString::fromUtf8(c.titulo));
        linha.addDBText(QString("D_") + c.campo, c.x, 0, c.largura, 4, c.campo, c.formato);
    }
    // The unit prints through its mask "AAAAA": five places, so a six-letter code shows its first five.
    linha.findElement("D_UNIDADE_ENTRADA")->onGetText = [](report::Element&, QString& t) { t = t.left(5); };
    Report.beforePrint = [this](report::BandReport&) {
        Q_Item_Entrada->close();
        Q_Item_Entrada->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota_.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        Q_Item_Entrada->open();
    };
}

TF_Relatorio_Nota_Entrada_Unica::~TF_Relatorio_Nota_Entrada_Unica() {
    for (const auto& s : Report.detail().subReports()) delete s->pipeline;
    delete Q_Item_Entrada;
}

TF_RelNotasEntradaUnica::TF_RelNotasEntradaUnica(TF_NotasEntrada& lista)
    : TF_Print_Form(nullptr, "F_RelNotasEntradaUnica"), lista_(lista) {
    setCaption("Nota de Entrada");
    auto* corpo = qobject_cast<QVBoxLayout*>(layout());
    auto* coluna = new QVBoxLayout;
    if (corpo) corpo->addLayout(coluna);
    NotaEntradaID = ui::labelled(ui::addRow(coluna), "Nota", new ui::Edit(this, "NotaEntradaID"));
    auto* r = ui::addRow(coluna);
    EmpresaOrigemID = ui::labelled(r, "Empresa Origem", new ui::Edit(this, "EmpresaOrigemID"));
    EmpresaOrigemRazaoSocial = new ui::Edit(this, "EmpresaOrigemRazaoSocial");
    r->addWidget(EmpresaOrigemRazaoSocial, 1);
    auto* r2 = ui::addRow(coluna);
    EmpresaDestinoID = ui::labelled(r2, "Empresa Destino", new ui::Edit(this, "EmpresaDestinoID"));
    BtnPesquisaEmpresaDestino = new ui::SpeedButton(this, "BtnPesquisaEmpresaDestino", "...");
    r2->addWidget(BtnPesquisaEmpresaDestino);
    EmpresaDestinoRazaoSocial = new ui::Edit(this, "EmpresaDestinoRazaoSocial");
    r2->addWidget(EmpresaDestinoRazaoSocial, 1);
    for (ui::Edit* e : {NotaEntradaID, EmpresaOrigemID, EmpresaOrigemRazaoSocial, EmpresaDestinoRazaoSocial}) e->setReadOnly(true);
    // A company's name shown whole.
    for (ui::Edit* e : {EmpresaOrigemRazaoSocial, EmpresaDestinoRazaoSocial}) e->setMinimumWidth(260);
    EmpresaDestinoID->onExit = [this](QObject*) { EmpresaDestinoIDExit(); };
    BtnPesquisaEmpresaDestino->onClick = [this](QObject*) {
        if (EmpresaDestinoID->isEnabled()) EmpresaDestinoID->setFocus();
        const QVariant v = pesquisa(QString::fromUtf8("SELECT CODIGO_EMPRESA AS \"Código Empresa\", RAZAO_SOCIAL AS \"Razão "
                                                      "Social\" FROM KORVA_FIS.EMPRESA"),
                                    1, 2);
        if (v.isNull()) return;
        EmpresaDestinoID->setText(v.toString());
        EmpresaDestinoIDExit();
    };
    onShow = [this](ui::Form&) {
        FormShow();
        FormShowUnica();
    };
    finishCreate();
}

void TF_RelNotasEntradaUnica::FormShowUnica() {
    db::Query& n = *lista_.Q_Nota_Entrada;
    NotaEntradaID->setText(n.fieldByName("NOTA_ENTRADA").asString());
    EmpresaOrigemID->setText(n.fieldByName("CODIGO_EMPRESA").asString());
    EmpresaOrigemRazaoSocial->setText(n.fieldByName("RAZAO_SOCIAL_EMPRESA").asString());
}

void TF_RelNotasEntradaUnica::EmpresaDestinoIDExit() {
    const QString texto = EmpresaDestinoID->text().trimmed();
    if (texto.isEmpty()) {
        EmpresaDestinoRazaoSocial->clear();
        return;
    }
    bool inteiro = false;
    const int codigo = texto.toInt(&inteiro);
    if (!inteiro) {
        ui::showMessage(QString::fromUtf8("%1 não é um código válido.").arg(texto), ui::MessageKind::Error);
        EmpresaDestinoID->setFocus();
        return;
    }
    const QVariant nome = conexao().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CodEmpresa",
                                           {{"CodEmpresa", codigo}});
    EmpresaDestinoRazaoSocial->setText(nome.toString());
    if (nome.isNull())
        ui::showMessage(QString::fromUtf8("Empresa %1 não cadastrada.").arg(codigo), ui::MessageKind::Warning);
}

std::unique_ptr<TF_Relatorio_Nota_Entrada_Unica> TF_RelNotasEntradaUnica::criaRelatorio() {
    auto r = std::make_unique<TF_Relatorio_Nota_Entrada_Unica>(*lista_.Q_Nota_Entrada);
    r->EmpresaDestino = EmpresaDestinoID->text();
    return r;
}

void TF_RelNotasEntradaUnica::B_VisualizaClick(QObject*) { criaRelatorio()->Preview(); }

void TF_RelNotasEntradaUnica::B_ImprimeClick(QObject*) {
    ui::PrinterChoice escolha;
    if (!ui::choosePrinter(escolha)) return;
    auto r = criaRelatorio();
    report::printDocument(r->Gera(), report::printOptions(escolha, "Nota de Entrada"));
}

void TF_NotasEntrada::BtnImprime1Click() {
    TF_RelNotasEntradaUnica j(*this);
    j.showModal();
}
