#include "cattle/settlement/acerto_real.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>

#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/parametros_acerto.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

const QStringList kColunas = {"DATA", "USUARIO", "ID_PROPRIEDADE_RURAL", "VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL",
                              "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS", "DATA_ICMS",
                              "CIDADE_ICMS", "ESPECIE_ICMS", "DOCUMENTO_ICMS", "ADIANTAMENTO_COMPRA", "SERIE_ICMS"};

// The minimal stand-in of the situation detail window: the row's date and values.
class EditorSituacao : public TF_DetailGrid5 {
  public:
    EditorSituacao(TF_FaturamentoDetalheSituacao& janela) : TF_DetailGrid5(&janela, "F_ItemFaturamentoDetalheSituacao") {
        setCaption("Detalhes do Acerto");
        for (const char* c : {"DATA", "VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS"}) {
            auto* e = ui::labelled(ui::addRow(Corpo), QString::fromLatin1(c), new ui::DBEdit(this, QString("Edt_") + c));
            e->bind(janela.DS_OutroAcerto, c);
        }
        finishCreate();
    }
};

}  // namespace

TF_FaturamentoDetalheSituacao::AbreDetalhe& TF_FaturamentoDetalheSituacao::abreDetalhe() {
    static AbreDetalhe abre = [](TF_FaturamentoDetalheSituacao& j, int comando) {
        EditorSituacao d(j);
        if (comando == 0) {
            d.NovoRegistro(*j.Q_OutroAcerto);
        } else if (comando == 1) {
            d.AlteraRegistro(*j.Q_OutroAcerto);
        } else {
            int r = 0;
            d.ExcluiRegistro(*j.Q_OutroAcerto, true, r);
        }
    };
    return abre;
}

std::function<void(TF_FaturamentoDetalheSituacao&)>& TF_FaturamentoDetalheSituacao::abreDocumentos() {
    static std::function<void(TF_FaturamentoDetalheSituacao&)> abre;
    return abre;
}

TF_FaturamentoDetalheSituacao::TF_FaturamentoDetalheSituacao(QWidget* owner, OrdemSituacao ordem)
    : TF_DetailGrid5(owner, "F_FaturamentoDetalheSituacao"), o_(std::move(ordem)) {
    setCaption("Detalhes do Faturamento de Entrada");
    B_Grava->setCaption("&Detalhes");
    Upd_OutroAcerto = new db::UpdateSql();
    QStringList sets, vals;
    for (const QString& c : kColunas) {
        sets << c + " = :" + c;
        vals << ":" + c;
    }
    Upd_OutroAcerto->insertSQL.setText(
        "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_NOTA_ENTRADA, SITUACAO_ACERTO, ENCERRADO, " +
        kColunas.join(", ") + ")\nVALUES (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :SEQUENCIAL_NOTA_ENTRADA, :SITUACAO_ACERTO, :ENCERRADO, " +
        vals.join(", ") + ")");
    Upd_OutroAcerto->modifySQL.setText("UPDATE KORVA_PEC.ACERTO SET " + sets.join(", ") + " WHERE ID_ACERTO = :OLD_ID_ACERTO");
    Upd_OutroAcerto->deleteSQL.setText("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :OLD_ID_ACERTO");
    Q_OutroAcerto = new db::Query();
    Q_OutroAcerto->setSql(
        "SELECT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME AS PROPRIETARIO, A.DATA, A.USUARIO,\n"
        "       A.ID_PROPRIEDADE_RURAL, P.INSCRICAO_PRODUTOR, P.DESCRICAO, A.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA,\n"
        "       A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_FUNRURAL, A.VALOR_LIQUIDO,\n"
        "       A.VALOR_DESPESAS, A.ADIANTAMENTO_COMPRA, A.ENCERRADO, A.VALOR_LIQUIDO AS \"Valor Total\", A.SITUACAO_ACERTO,\n"
        "       A.CANCELADO, A.DATA_ICMS, A.CIDADE_ICMS, A.ESPECIE_ICMS, SUBSTR(A.DOCUMENTO_ICMS, 1, 400) AS DOCUMENTO_ICMS,\n"
        "       A.SERIE_ICMS, L.ID_LOTE_ABATE\n"
        "  FROM KORVA_PEC.ACERTO A\n"
        "  JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
        "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND A.SITUACAO_ACERTO = 'R'\n"
        " ORDER BY A.ID_ACERTO, L.ID_LOTE_ABATE");
    Q_OutroAcerto->cachedUpdates = true;
    Q_OutroAcerto->updateObject = Upd_OutroAcerto;
    Q_OutroAcerto->afterInsert = [this](db::Query&) { Q_OutroAcertoAfterInsert(); };
    Q_OutroAcerto->afterPost = [this](db::Query&) { Q_OutroAcertoAfterPost(); };
    Q_OutroAcerto->afterScroll = [this](db::Query&) { HabilitaBotoes(); };
    // The failed row loses its changes and is back in edit for the user; the apply fails with the error.
    Q_OutroAcerto->onUpdateError = [](db::Query& q, const std::exception&, db::UpdateKind) {
        q.cancelRowUpdates(q.failedUpdate());
        if (!q.isEmpty()) q.edit();
        return db::UpdateAction::Fail;
    };
    DS_OutroAcerto = new db::DataSource(Q_OutroAcerto);
    Q_FormaPagamentoOC = new db::Query();
    Q_FormaPagamentoOC->setSql(
        "SELECT F.ID_FORMA_PAGAMEN_ORDEM_COMPRA, F.CODIGO_FORMA_PAGAMENTO, F.PORCENTAGEM, F.SEQUENCIAL_ESPECIE_TITULO,\n"
        "       NVL(F.DIAS, 0) AS DIAS FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F\n"
        " WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY F.ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    Q_Entidade = new db::Query();
    Q_Entidade->setSql(
        "SELECT R.ID_ENTIDADE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T\n"
        " WHERE R.ID_ENTIDADE = :ID_ENTIDADE AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ENTIDADE");

    Q_OutroAcerto->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = q.findField("ALIQUOTA_FUNRURAL")) f->setDisplayFormat("##,###,##0.0000");
    };

    // The order's header, then its situation settlements with their buttons and the legend of the grid's colours.
    Corpo->addWidget(MontaCabecalhoOrdemFaturamento(this).caixa);
    auto* grupo = new ui::GroupBox(this, "GroupBoxFaturamentos", "Faturamentos");
    auto* colGrupo = new QVBoxLayout(grupo);
    Corpo->addWidget(grupo, 1);
    auto* barra = ui::addRow(colGrupo);
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "", "Inclui Acerto");
    SpeedButton5 = new ui::SpeedButton(this, "SpeedButton5", "", "Altera Acerto");
    SpeedButton6 = new ui::SpeedButton(this, "SpeedButton6", "", "Exclui Acerto");
    SpeedButton8 = new ui::SpeedButton(this, "SpeedButton8", "", "Imprimir Documentos");
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "", "Liberar Acerto");
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton3}) {
        b->setCaption(b->hint());
        barra->addWidget(b);
    }
    SpeedButton4->onClick = [this](QObject*) { ComandoAcerto(0); };
    SpeedButton5->onClick = [this](QObject*) { ComandoAcerto(1); };
    SpeedButton6->onClick = [this](QObject*) { ComandoAcerto(2); };
    SpeedButton3->onClick = [this](QObject*) { LiberarAcertoClick(); };
    SpeedButton8->onClick = [this](QObject*) {
        if (Q_OutroAcerto->isEmpty() || !abreDocumentos()) return;
        abreDocumentos()(*this);
        AtivaQueryAcerto();
    };
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_OutroAcerto);
    DBGrid1->addColumn("DATA", "Data", 90);
    DBGrid1->addColumn("PROPRIETARIO", "Pecuarista", 280);
    DBGrid1->addColumn("INSCRICAO_PRODUTOR", "Inscrição Produtor", 140);
    DBGrid1->addColumn("VALOR_LIQUIDO", "Valor Total", 120);
    DBGrid1->setReadOnly(true);
    DBGrid1->onDblClick = [this](QObject*) { ComandoAcerto(1); };
    DBGrid1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool sel, bool&) {
        if (sel && g.hasFocus()) p->setPen(Qt::white);
        else if (g.rowText(linha, "ENCERRADO").toInt() == 1) p->setPen(Qt::red);
    };
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int coluna) { CliqueTitulo(g, coluna); };
    colGrupo->addWidget(DBGrid1, 1);
    auto* legenda = ui::addRow(colGrupo);
    legenda->addWidget(new ui::Label(this, "lblLegenda", "Legenda"));
    auto* encerrados = new ui::Label(this, "lblEncerrados", "Encerrados");
    encerrados->setStyleSheet("color: #ff0000;");
    legenda->addWidget(encerrados);
    legenda->addWidget(new ui::Label(this, "lblNaoEncerrados", "Não Encerrados"));
    legenda->addStretch();
    // The grid's menu; its key combinations answer while the grid has the focus.
    PopupMenuAcerto = new ui::PopupMenu(this, "PopupMenuAcerto");
    PopupMenuAcerto->addItem("Adiciona1", "&Adiciona", QKeyCombination(Qt::Key_Insert))->onClick = [this](QObject*) {
        ComandoAcerto(0);
    };
    PopupMenuAcerto->addItem("Modifica1", "&Modifica", QKeyCombination(Qt::Key_Return))->onClick = [this](QObject*) {
        ComandoAcerto(1);
    };
    PopupMenuAcerto->addItem("Exclui1", "&Exclui", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete))->onClick =
        [this](QObject*) { ComandoAcerto(2); };
    PopupMenuAcerto->addItem("Imprime1", "&Imprime", QKeyCombination(Qt::ControlModifier, Qt::Key_I))->onClick =
        [this](QObject*) { SpeedButton8->click(); };
    PopupMenuAcerto->addItem("Parametros1", "Parametros", QKeyCombination(Qt::ControlModifier, Qt::Key_P))->onClick =
        [this](QObject*) { ParametrosClick(); };
    ui::setPopupMenu(DBGrid1, PopupMenuAcerto);
    // Closing the window empties the session's staged advances.
    onClose = [](ui::Form&, ui::CloseAction&) {
        PreparaTempAdiantamentos();
        conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    };
    finishCreate();
    // Room for the header's names on a 1366x768 screen.
    resize(1200, 620);
}

TF_FaturamentoDetalheSituacao::~TF_FaturamentoDetalheSituacao() {
    runDestroy();
    delete DS_OutroAcerto;
    delete Q_OutroAcerto;
    delete Upd_OutroAcerto;
    delete Q_FormaPagamentoOC;
    delete Q_Entidade;
}

QDate TF_FaturamentoDetalheSituacao::dataFaturamento() const {
    const QString forma = conexao()
                              .scalar("SELECT FORMA_CALCULO_VENCIMENTO FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                      {{"E", o_.empresa}})
                              .toString();
    return forma == "A" && o_.dataAbate.isValid() ? o_.dataAbate : db::serverToday();
}

void TF_FaturamentoDetalheSituacao::FormShow() {
    TF_DetailGrid5::FormShow();
    AtivaQueryAcerto();
    desconto_pf = 0;
    Q_Entidade->close();
    Q_Entidade->paramByName("ID_ENTIDADE").setValue(o_.idEntidadeProprietario);
    Q_Entidade->paramByName("CODIGO_TIPO_ENTIDADE").setValue(3);
    Q_Entidade->open();
    HabilitaBotoes();
    // The work is in the grid, whose menu keys answer while it has the focus; the header is only read.
    DBGrid1->setFocus();
}

void TF_FaturamentoDetalheSituacao::AtivaQueryAcerto() {
    Q_OutroAcerto->close();
    Q_OutroAcerto->paramByName("ID_ORDEM_COMPRA_GADO").setValue(o_.ordem);
    Q_OutroAcerto->open();
    HabilitaBotoes();
}

void TF_FaturamentoDetalheSituacao::HabilitaBotoes() {
    const bool linhas = Q_OutroAcerto->active() && !Q_OutroAcerto->isEmpty();
    SpeedButton5->setEnabled(linhas);
    SpeedButton6->setEnabled(linhas);
    SpeedButton8->setEnabled(linhas);
    SpeedButton3->setEnabled(linhas && Q_OutroAcerto->fieldByName("ENCERRADO").asInteger() == 1);
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterInsert() {
    db::Query& q = *Q_OutroAcerto;
    q.fieldByName("ID_ACERTO").setValue(ProximoSequencial("KORVA_PEC.SQ_ACERTO"));
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setValue(o_.ordem);
    q.fieldByName("DATA").setValue(QDateTime(db::serverToday(), QTime()));
    q.fieldByName("USUARIO").setValue(UsuarioBanco());
    q.fieldByName("SITUACAO_ACERTO").setValue("R");
    q.fieldByName("CODIGO_ENTIDADE").setValue(o_.codigoPecuarista);
    q.fieldByName("PROPRIETARIO").setValue(o_.pecuarista);
    q.fieldByName("ID_PROPRIEDADE_RURAL").setValue(o_.idPropriedade);
    q.fieldByName("DESCRICAO").setValue(o_.propriedade);
    q.fieldByName("ENCERRADO").setValue(0);
    q.fieldByName("ADIANTAMENTO_COMPRA").setValue(0);
}

void TF_FaturamentoDetalheSituacao::Q_OutroAcertoAfterPost() {
    db::Query& q = *Q_OutroAcerto;
    const QVariant acerto = q.fieldByName("ID_ACERTO").value();
    const double liquido = q.fieldByName("VALOR_LIQUIDO").asFloat();
    if (situacao_outroacerto != "N") {
        db::Database* base = db::defaultDatabase();
        try {
            PreparaTempAdiantamentos();
            // Only the order's staged advances become links of this settlement.
            const db::ResultSet temp = conexao().select(
                "SELECT CODIGO_EMPENHO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO, NVL(TITULO_PAGAR, 0) FROM\n"
                " KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O",
                {{"O", o_.ordem}});
            for (const auto& r : temp.rows) {
                const bool titulo = r.value(3).toInt() == 1;
                conexao().execute(
                    "INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR,\n"
                    " ID_ACERTO, CODIGO_EMPENHO, ID_ADIANTAMENTO_COMPRA_GADO, SEQUENCIAL_TITULO_PAGAR)\n"
                    "VALUES (korva_pec.sq_adiantamento_nota_entrada.NEXTVAL, NULL, :V, :A, :E, :ADI, :T)",
                    {{"V", r.value(1)},
                     {"A", acerto},
                     {"E", r.value(0)},
                     {"ADI", titulo ? QVariant() : r.value(2)},
                     {"T", titulo ? r.value(2) : QVariant()}});
            }
            conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", o_.ordem}});
            conexao().execute("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = PERCENTAGEM * :L / 100 WHERE ID_ACERTO = :A",
                              {{"L", liquido}, {"A", acerto}});
        } catch (...) {
            if (base->inTransaction()) base->rollback();
            throw;
        }
        return;
    }
    q.applyUpdates();
    q.commitUpdates();
    const int linhas =
        conexao().scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toInt();
    if (linhas == 0) {
        Q_FormaPagamentoOC->close();
        Q_FormaPagamentoOC->paramByName("ID_ORDEM_COMPRA_GADO").setValue(o_.ordem);
        Q_FormaPagamentoOC->open();
        const QVariant especie = conexao().scalar(
            "SELECT MIN(E.SEQUENCIAL_ESPECIE_TITULO) FROM KORVA_FIN.ESPECIE_TITULO E, KORVA_PEC.PARAMETROS P\n"
            " WHERE E.SEQUENCIAL_ESPECIE_TITULO = P.ESPECIE_NAO_CONTABILIZAR");
        const QDate base = dataFaturamento();
        for (Q_FormaPagamentoOC->first(); !Q_FormaPagamentoOC->eof(); Q_FormaPagamentoOC->next()) {
            const int dias = int(Q_FormaPagamentoOC->fieldByName("DIAS").asInteger());
            const double pct = Q_FormaPagamentoOC->fieldByName("PORCENTAGEM").asFloat();
            acerto_forma_pagamento = ProximoSequencial("KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO");
            conexao().execute(
                "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO,\n"
                " SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)\n"
                "VALUES (:I, :A, :F, :E, :D, :P, :V, :EMP, 'R')",
                {{"I", acerto_forma_pagamento},
                 {"A", acerto},
                 {"F", Q_FormaPagamentoOC->fieldByName("CODIGO_FORMA_PAGAMENTO").value()},
                 {"E", especie},
                 {"D", base.addDays(dias)},
                 {"P", pct},
                 {"V", pct * liquido / 100},
                 {"EMP", ValorConfiguracao(dias != 0 ? "EMPENHO_A_PRAZO" : "EMPENHO_A_VISTA")}});
        }
    }
    situacao_outroacerto = "A";
}

void TF_FaturamentoDetalheSituacao::ComandoAcerto(int comando) {
    struct Reabre {
        TF_FaturamentoDetalheSituacao* j;
        ~Reabre() {
            try {
                j->AtivaQueryAcerto();
            } catch (...) {
            }
        }
    } reabre{this};
    if (comando == 0) {
        if (Q_Entidade->isEmpty()) {
            ui::showMessage("É necessário cadastrar o Pecuarista como Fornecedor! ");
            return;
        }
        situacao_outroacerto = "N";
    } else {
        if (Q_OutroAcerto->isEmpty()) return;
        if (comando == 1) situacao_outroacerto = "A";
    }
    abreDetalhe()(*this, comando);
}

void TF_FaturamentoDetalheSituacao::LiberarAcertoClick() {
    if (Q_OutroAcerto->isEmpty() || Q_OutroAcerto->fieldByName("ENCERRADO").asInteger() != 1) return;
    if (ui::ask("Deseja liberar o Acerto selecionado? ") != ui::mrYes) return;
    conexao().execute("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ACERTO = :A",
                      {{"A", Q_OutroAcerto->fieldByName("ID_ACERTO").value()}});
    ui::showMessage("Acerto Liberado! ");
    AtivaQueryAcerto();
}

void TF_FaturamentoDetalheSituacao::ParametrosClick() {
    PortaParametrosAcerto p;
    p.acerto = Q_OutroAcerto;
    p.modo = "R";
    p.ordem = o_.ordem;
    p.empresa = o_.empresa;
    p.codigoPecuarista = o_.codigoPecuarista;
    p.numeroLote = NumeroLote;
    p.notaEntrada = Q_OutroAcerto->isEmpty() ? 0 : Q_OutroAcerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    p.posta = [this] {
        situacao_outroacerto = "A";
        Q_OutroAcerto->post();
        Q_OutroAcerto->applyUpdates();
        Q_OutroAcerto->commitUpdates();
    };
    p.confirmados = [this](double d, double i, double c) {
        desconto_pf = d;
        adiantamento = i;
        adiantamento_compra = c;
    };
    TF_FaturamentoDetalheDesconto d(this, p);
    d.situacao_lote = "R";
    d.showModal();
}

void TF_FaturamentoDetalheSituacao::B_GravaClick() {
    AbreOrdemCompraFaturamento(this, o_.empresa, o_.linhaProducao, o_.ordem, false);
}
