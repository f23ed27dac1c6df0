#include "logistics/freight/rel_expedicao.h"

#include <QPainter>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/preview.h"
#include "framework/rotinas.h"
#include "logistics/freight/relatorio_resumo_expedicao.h"
#include "platform/db/data_source.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/report/format.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/query_model.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Rel_Expedicao* F_Rel_Expedicao = nullptr;

namespace {

db::Query* novaQuery(const char* nome, const QString& sql) {
    auto* q = new db::Query;
    q->objectName = nome;
    q->setSql(sql);
    return q;
}


}  // namespace

TF_Rel_Expedicao::TF_Rel_Expedicao(QWidget* owner)
    : TF_Print_Form(owner, QStringLiteral("F_Rel_Expedicao")), ppRpt_Romaneio_Carregamento("ppRpt_Romaneio_Carregamento") {
    setCaption("Romaneio para Carregamento");
    Q_Empresa = novaQuery("Q_Empresa",
                          "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'fm09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
                          "  FROM KORVA_FIS.EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    Q_Romaneio = novaQuery("Q_Romaneio", sqlRomaneio());
    DS_Romaneio = new db::DataSource(Q_Romaneio);
    Q_Relatorio = novaQuery("Q_Relatorio", sqlRelatorio());
    Q_ResumoLocalEmbarque = novaQuery("Q_ResumoLocalEmbarque", sqlResumoLocal(false));
    Q_ResumoDataProducao = novaQuery("Q_ResumoDataProducao", sqlResumoLocal(true));
    Q_ResumoAbate = novaQuery("Q_ResumoAbate",
                              "SELECT DISTINCT V.DATA_IMPRESSA DATA_PRODUCAO, V.DATA_ABATE_LOTE_ENTRADA DATA_ABATE, V.NUMERO_LOTE,\n"
                              "       V.ORIGEM,\n"
                              "       (SELECT TO_CHAR(MIN(V2.DATA_VALIDADE), 'DD/MM/YYYY') FROM KORVA_VEN.V_LOTE_ABATE_ROMANEIO V2\n"
                              "         WHERE V2.SEQUENCIAL_ROMANEIO = :SEQ_ROMANEIO) DATA_VALIDADE_INICIAL,\n"
                              "       (SELECT TO_CHAR(MAX(V2.DATA_VALIDADE), 'DD/MM/YYYY') FROM KORVA_VEN.V_LOTE_ABATE_ROMANEIO V2\n"
                              "         WHERE V2.SEQUENCIAL_ROMANEIO = :SEQ_ROMANEIO) DATA_VALIDADE_FINAL\n"
                              "  FROM KORVA_VEN.V_LOTE_ABATE_ROMANEIO V WHERE V.SEQUENCIAL_ROMANEIO = :SEQ_ROMANEIO\n"
                              " ORDER BY 2, 3");

    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto* corpo = new QVBoxLayout;
    raiz->insertLayout(1, corpo, 1);
    auto* l1 = ui::addRow(corpo);
    combo_empresas = ui::labelled(l1, "&Empresa", new ui::DBLookupComboBox(this, "combo_empresas"), 1);
    combo_empresas->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    combo_empresas->onChange = [this](QObject*) {
        // The choice is announced before the combo takes its key: the search reads the item chosen.
        if (combo_empresas->currentIndex() >= 0) combo_empresas->setKeyValue(combo_empresas->itemData(combo_empresas->currentIndex()));
        combo_empresasClick();
    };
    auto* l2 = ui::addRow(corpo);
    MovrenDateTimeEdit1 = ui::labelled(l2, "Data", new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    MovrenDateTimeEdit2 = ui::labelled(l2, "a", new ui::DateEdit(this, "MovrenDateTimeEdit2"));
    b_executa = new ui::SpeedButton(this, "b_executa", "Pesquisar");
    l2->addWidget(b_executa);
    auto* l3 = ui::addRow(corpo);
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Não Expedidos");
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", "Expedidos");
    cbxResumoLinha = new ui::CheckBox(this, "cbxResumoLinha", "Imprimir Resumo por Linha de Produto");
    chkOrdenarResumo = new ui::CheckBox(this, "chkOrdenarResumo", "Ordenar Resumo por Código Produto");
    chkPreferenciasLinha = new ui::CheckBox(this, "chkPreferenciasLinha", "Imprimir Preferências de Linha de Produto");
    CHK_ImprimirPorPedido = new ui::CheckBox(this, "CHK_ImprimirPorPedido", "Imprimir Observações por Pedido");
    for (ui::CheckBox* c : {CheckBox1, CheckBox2, cbxResumoLinha, chkOrdenarResumo, chkPreferenciasLinha, CHK_ImprimirPorPedido})
        l3->addWidget(c);
    CheckBox1->setChecked(true);
    // The search button and both seal boxes share the search.
    b_executa->onClick = [this](QObject* s) { executaPesquisa(s, -1); };
    CheckBox1->onClick = [this](QObject* s) { executaPesquisa(s, -1); };
    CheckBox2->onClick = [this](QObject* s) { executaPesquisa(s, -1); };

    b_seleciona = new ui::SpeedButton(ToolBar1, "b_seleciona", "&Selecionar tudo");
    SpeedButton1 = new ui::SpeedButton(ToolBar1, "SpeedButton1", "&Matricial");
    adicionaBotao(b_seleciona);
    adicionaBotao(SpeedButton1);
    b_seleciona->onClick = [this](QObject*) { b_selecionaClick(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };

    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Romaneio);
    DBGrid1->addColumn("DATA", "Data", 80);
    DBGrid1->addColumn("SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    DBGrid1->addColumn("REGIAO_NOME", "Região Venda", 140);
    DBGrid1->addColumn("OBSERVACAO", "Observação", 220);
    DBGrid1->addColumn("PEDIDOS", "Pedidos", 60);
    DBGrid1->addColumn("AGENTE", "Agente", 200);
    // Read by the row colours only.
    for (const char* oculto : {"NUMERO_LACRE", "EXPEDIDOS", "TEM_ITEM_LOTE"})
        DBGrid1->setColumnVisible(DBGrid1->addColumn(oculto, oculto), false);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    // Selected rows in white; otherwise sealed loads in red and loads with nothing shipped or picked in black.
    DBGrid1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* pintor, const QRect&, int linha, int, bool selecionada,
                                   bool& padrao) {
        padrao = true;
        if ((selecionada && g.hasFocus()) || g.isRowSelected(linha)) {
            pintor->setPen(Qt::white);
            return;
        }
        auto valor = [&](const char* campo) {
            return g.queryModel()->data(g.queryModel()->index(linha, g.columnOfField(campo)), Qt::EditRole);
        };
        if (!valor("NUMERO_LACRE").toString().trimmed().isEmpty())
            pintor->setPen(Qt::red);
        else if (valor("EXPEDIDOS").toInt() == 0 && valor("TEM_ITEM_LOTE").toInt() == 0)
            pintor->setPen(Qt::black);
    };
    corpo->addWidget(DBGrid1, 1);

    Relatorio = std::make_unique<report::QueryPipeline>(Q_Relatorio, "Relatorio");
    pResumoLocal = std::make_unique<report::QueryPipeline>(Q_ResumoLocalEmbarque, "ppResumoLocalEmbarque");
    pResumoData = std::make_unique<report::QueryPipeline>(Q_ResumoDataProducao, "ppResumoDataProducao");
    pResumoAbate = std::make_unique<report::QueryPipeline>(Q_ResumoAbate, "ppResumoAbate");
    montaLayout();

    RDprint1.TamanhoQteLinhas = 66;
    RDprint1.TamanhoQteColunas = 80;
    RDprint1.TamanhoQteLPP = report::Lpp::Seis;
    RDprint1.FonteTamanhoPadrao = report::Cpp::S10cpp;
    RDprint1.output.device = report::Device::Printer;

    onShow = [this](ui::Form&) {
        FormShow();
        carregaFShow(this);
    };
    finishCreate();
}

TF_Rel_Expedicao::~TF_Rel_Expedicao() {
    if (F_Rel_Expedicao == this) F_Rel_Expedicao = nullptr;
    delete DS_Romaneio;
    delete DS_Empresa;
    for (db::Query* q : {Q_Empresa, Q_Romaneio, Q_Relatorio, Q_ResumoLocalEmbarque, Q_ResumoDataProducao, Q_ResumoAbate})
        delete q;
}

QString TF_Rel_Expedicao::empresaMostrada() const { return combo_empresas->currentText(); }

void TF_Rel_Expedicao::carregaFShow(QObject* Sender) {
    Q_Empresa->close();
    Q_Empresa->open();
    combo_empresas->reloadList();
    combo_empresas->setKeyValue(EmpresaAtual().toInt());
    Q_Empresa->locate("CODIGO_EMPRESA", EmpresaAtual().toInt());
    if (Sender) combo_empresasClick();
    MovrenDateTimeEdit1->setDate(db::serverToday());
    MovrenDateTimeEdit2->setDate(db::serverToday());
    sql_original = Q_Romaneio->sql().text();
    if (Sender) {
        executaPesquisa(Sender, -1);
    } else {
        // Ticking a clear box runs its click, that is a search.
        for (ui::CheckBox* c : {CheckBox1, CheckBox2})
            if (!c->isChecked()) {
                c->setChecked(true);
                executaPesquisa(c, -1);
            }
    }
    TextoSQL = Q_Relatorio->sql().text();
    db::Query q;
    q.setSql("SELECT COUNT(*) FROM KORVA_VEN.LINHA WHERE LOCAL_EMBARQUE IS NOT NULL OR HABILITA_PEPS IN (1, 2)");
    q.open();
    chkPreferenciasLinha->setVisible(q.field(0).asInteger() > 0);
}

void TF_Rel_Expedicao::combo_empresasClick() {
    // The chosen company is the company list's current row: the print's stock block reads it there.
    if (Q_Empresa->active()) Q_Empresa->locate("CODIGO_EMPRESA", combo_empresas->keyValue());
    if (sql_original.isEmpty()) return;  // before the window has its start data
    Q_Romaneio->close();
    Q_Romaneio->paramByName("CODIGO_EMPRESA").setValue(combo_empresas->keyValue());
    Q_Romaneio->paramByName("DATA_INICIAL").setValue(MovrenDateTimeEdit1->date());
    Q_Romaneio->paramByName("DATA_FINAL").setValue(MovrenDateTimeEdit2->date());
    Q_Romaneio->open();
}

void TF_Rel_Expedicao::executaPesquisa(QObject* Sender, int codigo_empresa, const QString& dt_ini, const QString& dt_fim) {
    setActiveControl(nullptr);
    // Tab reaches the list only while the period reads forwards.
    DBGrid1->setFocusPolicy(MovrenDateTimeEdit1->date() <= MovrenDateTimeEdit2->date() ? Qt::StrongFocus : Qt::ClickFocus);
    Q_Romaneio->close();
    Q_Romaneio->setSql(sql_original.isEmpty() ? sqlRomaneio() : sql_original);
    if (codigo_empresa == -1) {
        Q_Romaneio->paramByName("CODIGO_EMPRESA").setValue(combo_empresas->keyValue());
        Q_Romaneio->paramByName("DATA_INICIAL").setValue(MovrenDateTimeEdit1->date());
        Q_Romaneio->paramByName("DATA_FINAL").setValue(MovrenDateTimeEdit2->date());
    } else {
        const QDate ini = QDate::fromString(dt_ini.left(10), "dd/MM/yyyy"), fim = QDate::fromString(dt_fim.left(10), "dd/MM/yyyy");
        if (!ini.isValid() || !fim.isValid())
            throw std::runtime_error(("'" + (ini.isValid() ? dt_fim : dt_ini) + "' is not a valid date").toStdString());
        Q_Romaneio->paramByName("CODIGO_EMPRESA").setValue(codigo_empresa);
        Q_Romaneio->paramByName("DATA_INICIAL").setValue(ini);
        Q_Romaneio->paramByName("DATA_FINAL").setValue(fim);
    }
    Q_Romaneio->paramByName("TELA").setValue(Sender == b_executa ? 0 : 1);
    const bool nao = CheckBox1->isChecked(), sim = CheckBox2->isChecked();
    if (nao && !sim) {
        SubstituiNaSQL(*Q_Romaneio, "/*FILTRO*/",
                       " WHERE ((V.PEDIDOS = V.EXPEDIDOS AND V.TEM_ITEM_LOTE = 0) OR (V.EXPEDIDOS = 0 AND V.TEM_ITEM_LOTE = 0))");
    } else if (!nao && sim) {
        SubstituiNaSQL(*Q_Romaneio, "AND R.NUMERO_LACRE IS NULL", "AND R.NUMERO_LACRE IS NOT NULL");
    } else if (nao && sim) {
        SubstituiNaSQL(*Q_Romaneio, "AND R.NUMERO_LACRE IS NULL", "-- AND R.NUMERO_LACRE IS NULL");
    } else {
        return;  // neither box: the list stays closed
    }
    Q_Romaneio->open();
}

void TF_Rel_Expedicao::b_selecionaClick() { DBGrid1->selectAll(); }

void TF_Rel_Expedicao::listaSelecionados() {
    // The loads in the order the list shows them.
    Q_Romaneio->disableControls();
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next())
        if (DBGrid1->isRowSelected(Q_Romaneio->recNo() - 1)) {
            const double romaneio = Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
            clausula_in += (clausula_in.isEmpty() ? "" : ",") + QString::number(romaneio, 'f', 0);
            InsereClausulaIn(0, romaneio);
        }
    Q_Romaneio->first();
    Q_Romaneio->enableControls();
}

void TF_Rel_Expedicao::B_ImprimeClick(QObject* Sender) {
    clausula_in.clear();
    LimpaClausulaIn(0);
    if (!Q_Romaneio->active() || DBGrid1->selectedRows().isEmpty()) {
        ui::showMessage("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        ui::silentAbort();
    }
    if (Sender != B_Visualiza && !ui::choosePrinter(PrintDialog1)) return;
    listaSelecionados();
    Q_Relatorio->close();
    Q_Relatorio->setSql(TextoSQL + "\nOrder By Sequencial_Romaneio, \nlocal_embarque, \ntipo_embalagem, \nordem_carregamento,\n"
                                   "sequencial_pedido ");
    {
        db::Query bloco;
        bloco.setSql("BEGIN KORVA_VEN.CALCULA_ESTOQUE_EMBARQUE(:P_CODIGO_EMPRESA, :P_DATA_INICIAL, :P_DATA_FINAL,\n"
                     "  :P_SEQUENCIAL_PEDIDO, :P_SEQUENCIAL_PRODUTO); END;");
        bloco.paramByName("P_CODIGO_EMPRESA").setValue(Q_Empresa->fieldByName("CODIGO_EMPRESA").value());
        bloco.paramByName("P_DATA_INICIAL").setValue(MovrenDateTimeEdit1->date());
        bloco.paramByName("P_DATA_FINAL").setValue(MovrenDateTimeEdit2->date());
        bloco.paramByName("P_SEQUENCIAL_PEDIDO").setValue(0);
        bloco.paramByName("P_SEQUENCIAL_PRODUTO").setValue(0);
        bloco.execSQL();
    }
    Q_Relatorio->open();
    if (Q_Relatorio->isEmpty()) {
        ui::showMessage("Não há pedidos a serem impressos para o(s) romaneio(s) selecionado(s) ou os mesmos não estão "
                        "aprovados.",
                        ui::MessageKind::Information);
        Q_Relatorio->close();
        ui::silentAbort();
    }
    Q_Relatorio->first();
    if (Q_Relatorio->fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "P" &&
        Q_Relatorio->fieldByName("PESO_LIQUIDO").asFloat() == 0 && Q_Relatorio->fieldByName("QUANTIDADE").asFloat() == 0) {
        ui::showMessage("O Peso Líquido do Produto \"" + Q_Relatorio->fieldByName("DESCRICAO_PRODUTO").asString() +
                            "\" está zerado! Por favor, verifique no Cadastro! ",
                        ui::MessageKind::Information);
        ui::silentAbort();
    }
    // Both buttons show the preview; printing is done from it.
    VisualizaRelatorio(ppRpt_Romaneio_Carregamento);

    if (clausula_in.contains(',')) {
        if (!F_Relatorio_Resumo_Expedicao) F_Relatorio_Resumo_Expedicao = new TF_Relatorio_Resumo_Expedicao;
        struct Libera {
            ~Libera() {
                delete F_Relatorio_Resumo_Expedicao;
                F_Relatorio_Resumo_Expedicao = nullptr;
            }
        } libera;
        TF_Relatorio_Resumo_Expedicao& r = *F_Relatorio_Resumo_Expedicao;
        r.clausula_in = clausula_in;
        // The loads are read from the id list, never spliced into the text.
        const QString filtro = "AND P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)";
        QList<db::Query*> abrir{r.Q_ProdutoCaixa, r.Q_ProdutoPeca};
        r.imprimeLinhas = cbxResumoLinha->isChecked();
        if (r.imprimeLinhas) abrir << r.Q_LinhaCaixa << r.Q_LinhaPeca;
        for (db::Query* q : abrir) {
            q->close();
            SubstituiNaSQL(*q, "/*FILTRO*/", filtro);
            q->open();
        }
        if (Sender == B_Visualiza) {
            VisualizaRelatorio(r.QuickRep);
        } else {
            report::OutputOptions opcoes;
            opcoes.device = report::Device::Printer;
            opcoes.printer = report::printOptions(PrintDialog1);
            report::output(r.run(), opcoes);
        }
        QRDestroi();
    }
}

report::Document TF_Rel_Expedicao::montaRelatorio() { return ppRpt_Romaneio_Carregamento.run(); }
