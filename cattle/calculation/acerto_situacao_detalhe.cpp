/*
 * Shows one settlement of a purchase order and lets its lots, payment lines, advances and
 * occurrences be changed, one tab for each. The settlement row belongs to the header window,
 * reached through h_, which also holds the expenses, the advances and the posting mark that both
 * windows share. Adding or removing a lot runs a calculation on the database, copies the resulting
 * totals into the row, posts and commits it, then reloads the lists. An occurrence is saved
 * together with the settlement row, in one transaction. A new settlement must be stored before
 * anything refers to it, and lots cannot be changed while advances are entered.
 */
#include "cattle/calculation/acerto_situacao_detalhe.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/forma_pagamento_editores.h"
#include "cattle/calculation/servicos_acerto_detalhe.h"
#include "cattle/calculation/situacao_acerto.h"
#include "cattle/calculation/transacao.h"
#include "cattle/settlement/acerto_real.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/oracle_functions.h"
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

// Looked up at each call, so a default database must be set before anything here runs.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }
// Null counts as 0, which lets optional amounts enter the sums.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A lot a settlement may take: whole and in no settlement that stands, or split and already in one (the
// remaining heads).
const QString kLoteLivre = QStringLiteral(
    "((NVL(L.INTEGRAL, 1) = 1 AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A "
    "WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0)) "
    "OR (L.INTEGRAL = 0 AND EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A "
    "WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0)))");

// The pens of lot L that hold cattle received from a property (its receptions for the order).
const QString kCurraisDaPropriedade = QStringLiteral(
    "FROM KORVA_PEC.LOTE_ABATE_CURRAL C, KORVA_PEC.ITEM_RECEBIMENTO_GADO I, KORVA_PEC.RECEBIMENTO_GADO R "
    "WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
    "AND R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO AND R.ID_PROPRIEDADE_RURAL = ");

const QString kAdiantamentosLancados =
    QStringLiteral("Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.");

// The caller owns the result; the window's destructor deletes the ones it made. The dataset is
// returned closed, because its parameters are set later.
db::Query* consulta(const QString& nome, const QString& sql) {
    auto* q = new db::Query();
    q->objectName = nome;
    q->setSql(sql);
    return q;
}

// `destino` is the address of the window's own pointer, which paginaComBotoes fills with the
// button it makes. The pointer is of no use until its page is built, so click handlers are
// assigned after that.
struct Botao {
    ui::SpeedButton** destino;
    const char *nome, *texto, *dica;
};

// A tab page: its buttons in a bar above what the caller adds to the returned column.
QVBoxLayout* paginaComBotoes(ui::TabSheet* pagina, std::initializer_list<Botao> botoes) {
    // Constructed with the page as its parent, the layout is installed on the page and freed with
    // it.
    auto* col = new QVBoxLayout(pagina);
    auto* barra = new QHBoxLayout();
    for (const Botao& b : botoes) {
        *b.destino = new ui::SpeedButton(pagina, QString::fromLatin1(b.nome), QString::fromUtf8(b.texto),
                                         QString::fromUtf8(b.dica));
        barra->addWidget(*b.destino);
    }
    // The stretch takes up the free width and keeps the buttons together at the start of the bar.
    barra->addStretch();
    col->addLayout(barra);
    return col;
}

}  // namespace

namespace calculo {

// Brings the settlement back to the value of its lots alone and deletes its advances, both within
// one transaction so that totals and advances cannot disagree. With lots worth 10 000.00, a rate
// of 1.5 and 200.00 of ICMS, the Funrural is 150.00 and both gross and net become 200 + (10 000 -
// 150) = 10 050.00.
void excluiAdiantamentosSituacao(db::Connection& c, double idAcerto) {
    emTransacao(c, [&] {
        // The gross comes from the lots and not from the stored VALOR_BRUTO: the update below
        // writes that column with Funrural taken off and ICMS added, so starting from it would
        // apply both a second time.
        const double g = valorBrutoLotesSituacao(c, idAcerto);
        const db::ResultSet a = c.select(
            "SELECT NVL(ALIQUOTA_FUNRURAL, 0), NVL(ICMS_ORIGEM, 0), SEQUENCIAL_NOTA_ENTRADA FROM "
            "KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
            {{"A", idAcerto}});
        // Raised before anything is written, for instance when the settlement row has not been
        // stored yet.
        if (a.rows.isEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
        // The rate is a percentage, and NVL in the query has turned a missing one into 0, which
        // gives no Funrural.
        const double f = Redonda(num(a.rows[0][0]) * g / 100, 2);
        const double icms = num(a.rows[0][1]);
        // Gross and net take the same value because advances and expenses, which could set them
        // apart, are zeroed in the same statement.
        c.execute(
            "UPDATE KORVA_PEC.ACERTO SET VALOR_BRUTO = :B, VALOR_ADIANTAMENTO = 0, VALOR_LIQUIDO = :B, "
            "VALOR_DESPESAS = 0, "
            "VALOR_FUNRURAL = :F, ADIANTAMENTO_COMPRA = 0 WHERE ID_ACERTO = :A",
            {{"B", icms + (g - f)}, {"F", f}, {"A", idAcerto}});
        // An advance may hang on the settlement or on its incoming note, so both links are
        // followed. The null test keeps a settlement without a note to the first link.
        c.execute(
            "DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A OR "
            "(SEQUENCIAL_NOTA_ENTRADA IS NOT NULL "
            "AND SEQUENCIAL_NOTA_ENTRADA = :N)",
            {{"A", idAcerto}, {"N", a.rows[0][2]}});
    });
}

}  // namespace calculo

// Builds the window in the order its parts depend on each other: datasets, then their sources,
// then the grids on them, and the button handlers once the pages have made the buttons. The
// datasets stay closed here; FormShow gives them their parameters and opens them.
TF_ItemFaturamentoDetalheSituacao::TF_ItemFaturamentoDetalheSituacao(TF_FaturamentoDetalheSituacao& cabecalho)
    : TF_DetailGrid5(&cabecalho, "F_ItemFaturamentoDetalheSituacao"), h_(cabecalho) {
    setCaption("Detalhes do Acerto");
    // The base window's new and save buttons have no use here: the row is posted by the actions
    // that change it, such as adding a lot or saving an occurrence.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    // The fields at the top are bound to the header's source, so what is typed here goes into the
    // header's row and needs no copying back.
    db::DataSource* ds = h_.DS_OutroAcerto;
    auto* l1 = ui::addRow(Corpo);
    DBDateEdit1 = ui::labelled(l1, "Data", new ui::DBDateEdit(this, "DBDateEdit1"));
    DBDateEdit1->bind(ds, "DATA");
    DBEdit1 = ui::labelled(l1, "Pecuarista", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "CODIGO_ENTIDADE");
    // The code is not typed but chosen, with the button or F3, because that path also fetches the
    // owner's name through DBEdit1Exit.
    DBEdit1->setReadOnly(true);
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Pecuarista");
    l1->addWidget(SpeedButton12);
    DBText1 = new ui::DBText(this, "DBText1");
    DBText1->bind(ds, "PROPRIETARIO");
    l1->addWidget(DBText1, 1);
    auto* l2 = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(l2, "Propriedade Rural", new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(ds, "ID_PROPRIEDADE_RURAL");
    // Chosen through the search as well: DBEdit2Exit must run after a change, to fetch the name,
    // enable the lot button and perhaps add the lot.
    DBEdit2->setReadOnly(true);
    SpeedButton9 = new ui::SpeedButton(this, "SpeedButton9", "...", "Pesquisa Propriedade Rural");
    l2->addWidget(SpeedButton9);
    DBText2 = new ui::DBText(this, "DBText2");
    DBText2->bind(ds, "DESCRICAO");
    l2->addWidget(DBText2, 1);
    auto* icms = new ui::GroupBox(this, "GroupBoxIcms", "Demonstrativo de ICMS");
    auto* li = new QHBoxLayout(icms);
    // The column name serves three times: as label, as bound field and in the control's name, so
    // DATA_ICMS gives DBEdit_DATA_ICMS.
    for (const char* c : {"DATA_ICMS", "CIDADE_ICMS", "ESPECIE_ICMS", "SERIE_ICMS", "DOCUMENTO_ICMS"}) {
        auto* e =
            ui::labelled(li, QString::fromLatin1(c), new ui::DBEdit(this, QStringLiteral("DBEdit_") + c));
        e->bind(ds, c);
    }
    Corpo->addWidget(icms);

    PageControl1 = new ui::PageControl(this, "PageControl1");
    TabLotes = PageControl1->addPage("TabLotes", "Lotes");
    TabPagamento = PageControl1->addPage("TabPagamento", "Pagamento");
    TabAdiantamentos = PageControl1->addPage("TabAdiantamentos", "Adiantamentos");
    TabOcorrencias = PageControl1->addPage("TabOcorrencias", "Ocorrências");
    Corpo->addWidget(PageControl1, 1);

    // Lots.
    Q_LotesAbatidos = consulta(
        "Q_LotesAbatidos",
        "SELECT DISTINCT L.ID_LOTE_ABATE, L.INTEGRAL, O.DATA_ABATE,\n"
        "       SUBSTR(KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, "
        "L.ID_LOTE_ABATE), 1, 200) ESPECIE,\n"
        "       (SELECT SUM(I.QUANTIDADE) " + kCurraisDaPropriedade + "A.ID_PROPRIEDADE_RURAL) QUANTIDADE\n"
        "  FROM KORVA_PEC.ACERTO_LOTE AL JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
        "  JOIN KORVA_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
        "  JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        " WHERE AL.ID_ACERTO = :ID_ACERTO AND L.SITUACAO_LOTE = 'R' AND EXISTS (SELECT 1 FROM "
        "KORVA_PEC.CARCACA_PESAGEM)\n"
        " ORDER BY L.ID_LOTE_ABATE /*PRG# 3332*/");
    // QUANTIDADE counts the heads received from the settlement's own property, not the whole lot.
    // If the lot's pens hold items of 20 and 15 heads from that farm and 10 from another, the row
    // shows 35.
    registerDataSet(Q_LotesAbatidos);
    Q_ContaLotes = consulta(
        "Q_ContaLotes",
        "SELECT L.ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE L\n"
        " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND L.SITUACAO_LOTE = 'R'\n"
        "   AND " + kLoteLivre + "\n"
        "   AND EXISTS (SELECT 1 " + kCurraisDaPropriedade + ":ID_PROPRIEDADE_RURAL)\n"
        "   AND EXISTS (SELECT 1 FROM KORVA_PEC.CARCACA_PESAGEM) ORDER BY L.ID_LOTE_ABATE /*PRG# 3332*/");
    // Feeds no grid. DBEdit2Exit opens it to learn whether the order has exactly one free lot with
    // cattle from the chosen property.
    registerDataSet(Q_ContaLotes);
    DS_LotesAbatidos = new db::DataSource(Q_LotesAbatidos);
    {
        auto* col = paginaComBotoes(
            TabLotes, {{&SpeedButton4, "SpeedButton4", "Adiciona", "Adiciona Lote"},
                       {&SpeedButton6, "SpeedButton6", "Exclui", "Exclui Lote"},
                       {&SpeedButton3, "SpeedButton3", "Parâmetros", "Parâmetros para o Acerto"}});
        DBGridLotes = new ui::DBGrid(TabLotes, "DBGrid1");
        DBGridLotes->setDataSource(DS_LotesAbatidos);
        DBGridLotes->addColumn("ID_LOTE_ABATE", "Lote", 80);
        DBGridLotes->addColumn("DATA_ABATE", "Data Abate", 90);
        DBGridLotes->addColumn("ESPECIE", "Espécie", 220);
        DBGridLotes->addColumn("QUANTIDADE", "Quantidade", 80);
        // Lots enter and leave through the buttons, whose handlers recalculate the settlement; an
        // edit in the grid would bypass that.
        DBGridLotes->setReadOnly(true);
        col->addWidget(DBGridLotes, 1);
    }

    // Payment forms.
    Q_FormaPagamento = consulta(
        "Q_FormaPagamento",
        "SELECT F.ID_ACERTO_FORMA_PAGAMENTO, F.ID_ACERTO, F.CODIGO_FORMA_PAGAMENTO, FP.DESCRICAO \"Forma "
        "Pagamento\",\n"
        "       F.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE \"Especie Titulo\", ET.DESCRICAO \"Descrição "
        "Espécie Titulo\",\n"
        "       F.DATA, F.PERCENTAGEM, F.SEQUENCIAL_TITULO_PAGAR, F.CODIGO_EMPENHO, EM.DESCRICAO "
        "\"Empenho\",\n"
        "       F.SITUACAO_PAGAMENTO, FP.DIAS, NVL(F.VALOR, 0) + NVL(F.VALOR_ADIANTAMENTO, 0) - "
        "NVL(F.VALOR_OCORRENCIA, 0) VALOR_BRUTO,\n"
        "       NVL(F.VALOR_ADIANTAMENTO, 0) VALOR_ADIANTAMENTO, NVL(F.VALOR_OCORRENCIA, 0) "
        "VALOR_OCORRENCIA, F.VALOR\n"
        "  FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
        "  JOIN KORVA_MAT.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO\n"
        "  JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = F.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = F.CODIGO_EMPENHO\n"
        " WHERE F.ID_ACERTO = :ID_ACERTO AND F.SITUACAO_PAGAMENTO = 'R' ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO "
        "/*PRG# 3332*/");
    // The select joins four tables and computes some columns, so its rows are written through a
    // separate update object, whose statements PreparaGravacaoLinhas supplies.
    Upd_FormaPagamento = new db::UpdateSql();
    calculo::PreparaGravacaoLinhas(*Upd_FormaPagamento);
    Q_FormaPagamento->cachedUpdates = true;
    Q_FormaPagamento->updateObject = Upd_FormaPagamento;
    // Formats are set after each open because reabrePagamentos closes and reopens the dataset.
    // VALOR_BRUTO is worked out by the query from the net: a VALOR of 900.00 with 150.00 of
    // advance and 50.00 of occurrences shows 1 000.00.
    Q_FormaPagamento->afterOpen = [](db::Query& q) {
        for (const char* c :
             {"PERCENTAGEM", "VALOR", "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    // A new line gets its key, its settlement and the situation 'R'. The query lists no other
    // situation, so without it the line would be missing after the next reopen.
    Q_FormaPagamento->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO")
            .setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
        q.fieldByName("ID_ACERTO").setAsFloat(idAcerto());
        q.fieldByName("SITUACAO_PAGAMENTO").setValue("R");
    };
    // The check needs the title species and the account-plan setting held by the payment editor.
    // `editor_` points to it just while FormaPagamento runs; at other times the check gets an
    // empty species and 0.
    Q_FormaPagamento->beforePost = [this](db::Query& q) {
        calculo::ValidaLinhaPagamento(q, editor_ ? editor_->especieEscolhida() : QVariant(),
                                      editor_ ? editor_->plano_contas_unificado : 0, h_.ordem().empresa);
    };
    registerDataSet(Q_FormaPagamento);
    DS_FormaPagamento = new db::DataSource(Q_FormaPagamento);
    {
        auto* col =
            paginaComBotoes(TabPagamento, {{&SpeedButton1, "SpeedButton1", "Inclui", "Inclui Pagamento"},
                                           {&SpeedButton2, "SpeedButton2", "Altera", "Altera Pagamento"},
                                           {&SpeedButton5, "SpeedButton5", "Exclui", "Exclui Pagamento"}});
        DBGridPagamento = new ui::DBGrid(TabPagamento, "DBGridPagamento");
        DBGridPagamento->setDataSource(DS_FormaPagamento);
        DBGridPagamento->addColumn("Forma Pagamento", "Forma", 120);
        DBGridPagamento->addColumn("Especie Titulo", "Espécie", 200);
        DBGridPagamento->addColumn("PERCENTAGEM", "Porcentagem", 100);
        DBGridPagamento->addColumn("DATA", "Vencimento", 100);
        DBGridPagamento->addColumn("VALOR_BRUTO", "Valor Total", 80);
        DBGridPagamento->addColumn("VALOR_ADIANTAMENTO", "Adiantamento", 80);
        DBGridPagamento->addColumn("VALOR_OCORRENCIA", "Ocorrências", 80);
        DBGridPagamento->addColumn("VALOR", "Valor Líquido", 130);
        DBGridPagamento->setReadOnly(true);
        DBGridPagamento->onDblClick = [this](QObject*) { FormaPagamento(1); };
        col->addWidget(DBGridPagamento, 1);
    }

    // Advances.
    Q_AdiantamentosNotaEntrada =
        consulta("Q_AdiantamentosNotaEntrada",
                 "SELECT AN.ID_ADIANTAMENTO_NOTA_ENTRADA, LPAD(AN.CODIGO_EMPENHO, 8, '0') || '-' || "
                 "EM.DESCRICAO EMPENHO, AN.VALOR,\n"
                 "       NVL(AC.TIPO, 'FINANCEIRO') TIPO, AN.SEQUENCIAL_TITULO_PAGAR, AN.ID_ACERTO\n"
                 "  FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
                 "  LEFT JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AN.CODIGO_EMPENHO\n"
                 "  LEFT JOIN KORVA_PEC.ADIANTAMENTO_COMPRA_GADO AC ON AC.ID_ADIANTAMENTO_COMPRA_GADO = "
                 "AN.ID_ADIANTAMENTO_COMPRA_GADO\n"
                 " WHERE (AN.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND AN.SEQUENCIAL_NOTA_ENTRADA = "
                 ":SEQUENCIAL_NOTA_ENTRADA)\n"
                 "    OR (AN.ID_ACERTO = :ID_ACERTO AND EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO A WHERE "
                 "A.ID_ACERTO = :ID_ACERTO\n"
                 "        AND A.SITUACAO_ACERTO = 'R'))\n"
                 " ORDER BY AN.ID_ADIANTAMENTO_NOTA_ENTRADA /*PRG# 3332*/");
    // Two routes bring an advance into this list: the settlement's incoming note, or the
    // settlement itself while its situation is 'R'. An advance with no cattle-purchase advance
    // behind it has no TIPO and is shown as FINANCEIRO.
    registerDataSet(Q_AdiantamentosNotaEntrada);
    DS_Adiantamentos = new db::DataSource(Q_AdiantamentosNotaEntrada);
    {
        auto* col = paginaComBotoes(TabAdiantamentos,
                                    {{&SpeedButton8, "SpeedButton8", "Exclui", "Exclui Adiantamentos"}});
        DBGridAdiantamentos = new ui::DBGrid(TabAdiantamentos, "DBGridAdiantamentos");
        DBGridAdiantamentos->setDataSource(DS_Adiantamentos);
        DBGridAdiantamentos->addColumn("TIPO", "Tipo", 100);
        DBGridAdiantamentos->addColumn("EMPENHO", "Conta Contábil", 260);
        DBGridAdiantamentos->addColumn("VALOR", "Valor", 100);
        DBGridAdiantamentos->setReadOnly(true);
        col->addWidget(DBGridAdiantamentos, 1);
    }

    // Occurrences.
    Q_OcorrenciaAcerto = consulta(
        "Q_OcorrenciaAcerto",
        "SELECT OA.ID_OCORRENCIA_ACERTO, OA.ID_ACERTO, OA.DATA, OA.ID_OCORRENCIA, O.DESCRICAO,\n"
        "       DECODE(O.TIPO, 'D', 'Débito', 'Crédito') DESCRICAO_TIPO, O.TIPO, OA.OBSERVACAO, OA.VALOR\n"
        "  FROM KORVA_PEC.OCORRENCIA_ACERTO OA LEFT JOIN KORVA_PEC.OCORRENCIA O ON O.ID_OCORRENCIA = "
        "OA.ID_OCORRENCIA\n"
        " WHERE OA.ID_ACERTO = :ID_ACERTO ORDER BY OA.ID_OCORRENCIA_ACERTO /*PRG# 3331*/");
    // The select brings in columns of OCORRENCIA, so the three statements name just the columns of
    // OCORRENCIA_ACERTO. Change and delete find the row by the OLD_ key, the value it had when
    // read. ORIGEM is set on insert and a later change leaves it alone.
    Upd_OcorrenciaAcerto = new db::UpdateSql();
    Upd_OcorrenciaAcerto->insertSQL.setText(
        "INSERT INTO KORVA_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, DATA, ID_OCORRENCIA, "
        "OBSERVACAO, VALOR, ORIGEM)\n"
        "VALUES (:ID_OCORRENCIA_ACERTO, :ID_ACERTO, :DATA, :ID_OCORRENCIA, :OBSERVACAO, :VALOR, 'M') /*PRG# "
        "3331*/");
    Upd_OcorrenciaAcerto->modifySQL.setText(
        "UPDATE KORVA_PEC.OCORRENCIA_ACERTO SET DATA = :DATA, ID_OCORRENCIA = :ID_OCORRENCIA, OBSERVACAO = "
        ":OBSERVACAO,\n"
        " VALOR = :VALOR WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO /*PRG# 3331*/");
    Upd_OcorrenciaAcerto->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_OCORRENCIA_ACERTO = :OLD_ID_OCORRENCIA_ACERTO "
        "/*PRG# 3331*/");
    // Posts and deletes wait in the dataset until gravaComOcorrencia applies them, which is what
    // allows the occurrence and the settlement row to be saved or undone together.
    Q_OcorrenciaAcerto->cachedUpdates = true;
    Q_OcorrenciaAcerto->updateObject = Upd_OcorrenciaAcerto;
    Q_OcorrenciaAcerto->afterOpen = [](db::Query& q) {
        q.fieldByName("VALOR").setDisplayFormat("##,###,##0.00");
        q.fieldByName("DATA").setEditMask("!99/99/9999;1;_");
    };
    // The key is needed from the start: the check before the post receives it to identify this
    // occurrence.
    Q_OcorrenciaAcerto->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_OCORRENCIA_ACERTO").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_OCORRENCIA_ACERTO"));
        q.fieldByName("ID_ACERTO").setAsFloat(idAcerto());
    };
    // These three hooks carry the whole save: the first can refuse the occurrence before it is
    // posted, the other two write it with the settlement as soon as it is posted or deleted. Code
    // that posts this dataset must expect a commit.
    Q_OcorrenciaAcerto->beforePost = [this](db::Query& q) { Q_OcorrenciaAcertoBeforePost(q); };
    Q_OcorrenciaAcerto->afterPost = [this](db::Query&) { gravaComOcorrencia(false); };
    Q_OcorrenciaAcerto->afterDelete = [this](db::Query&) { gravaComOcorrencia(true); };
    registerDataSet(Q_OcorrenciaAcerto);
    DS_Ocorrencias = new db::DataSource(Q_OcorrenciaAcerto);
    {
        auto* col = paginaComBotoes(TabOcorrencias,
                                    {{&SpeedButton7, "SpeedButton7", "Nova", "Nova Ocorrência"},
                                     {&SpeedButton10, "SpeedButton10", "Altera", "Altera Ocorrência"},
                                     {&SpeedButton11, "SpeedButton11", "Exclui", "Exclui Ocorrência"}});
        DBGridOcorrencias = new ui::DBGrid(TabOcorrencias, "DBGridOcorrencias");
        DBGridOcorrencias->setDataSource(DS_Ocorrencias);
        DBGridOcorrencias->addColumn("ID_OCORRENCIA", "Código", 60);
        DBGridOcorrencias->addColumn("DESCRICAO", "Ocorrência", 200);
        DBGridOcorrencias->addColumn("DESCRICAO_TIPO", "Tipo", 70);
        DBGridOcorrencias->addColumn("DATA", "Data", 90);
        DBGridOcorrencias->addColumn("OBSERVACAO", "Observação", 200);
        DBGridOcorrencias->addColumn("VALOR", "Valor", 90);
        // Columns count from 0, so these are the description and the type. Both come from the
        // occurrence's code, looked up when its column is left.
        for (int c : {1, 2}) DBGridOcorrencias->setColumnReadOnly(c, true);
        DBGridOcorrencias->onColExit = [this](ui::DBGrid&, int coluna) { DBGridOcorrenciasColExit(coluna); };
        // F3 opens the search just on the code column, number 0; elsewhere the key goes on as
        // usual. Setting it to 0 marks it as handled.
        DBGridOcorrencias->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || DBGridOcorrencias->selectedIndex() != 0) return;
            key = 0;
            PesquisaOcorrencia();
        };
        // Debits in red, credits in blue.
        DBGridOcorrencias->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool sel,
                                                 bool&) {
            // TIPO is not a column of the grid, which shows DESCRICAO_TIPO in its place, so the
            // letter is read from the row's data.
            const QString tipo = g.rowText(linha, "TIPO");
            // Tested first so that the selected row of a focused grid keeps white text on its
            // highlight, whatever its type.
            if (sel && g.hasFocus())
                p->setPen(Qt::white);
            else if (tipo == "D")
                p->setPen(Qt::red);
            else if (tipo == "C")
                p->setPen(Qt::blue);
        };
        col->addWidget(DBGridOcorrencias, 1);
    }
    // The numbers are commands: 0 new, 1 change, 2 delete. FormaPagamento uses the same ones.
    SpeedButton7->onClick = [this](QObject*) { Ocorrencia(0); };
    SpeedButton10->onClick = [this](QObject*) { Ocorrencia(1); };
    SpeedButton11->onClick = [this](QObject*) { Ocorrencia(2); };
    // Hidden but reachable by its shortcut.
    AliquotaFunrural1 = PopupMenu1->addItem("AliquotaFunrural1", "Aliquota Funrural",
                                            QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    AliquotaFunrural1->setVisible(false);
    AliquotaFunrural1->onClick = [this](QObject*) { AliquotaFunrural1Click(); };
    // A pending occurrence is posted when the window closes.
    onClose = [this](ui::Form&, ui::CloseAction&) {
        // This post passes through the same hooks as any other, so the occurrence is checked and,
        // if accepted, saved with the settlement row.
        if (Q_OcorrenciaAcerto->state() != db::DataSetState::Browse) Q_OcorrenciaAcerto->post();
    };

    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    SpeedButton9->onClick = [this](QObject*) { SpeedButton9Click(); };
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton8->onClick = [this](QObject*) { SpeedButton8Click(); };
    SpeedButton1->onClick = [this](QObject*) { FormaPagamento(0); };
    SpeedButton2->onClick = [this](QObject*) { FormaPagamento(1); };
    SpeedButton5->onClick = [this](QObject*) { FormaPagamento(2); };
    for (ui::DBEdit* e : {DBEdit1, DBEdit2})
        e->onKeyDown = [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            // Cleared so that the key is not handled again after the search has been opened.
            key = 0;
            (e == DBEdit1 ? SpeedButton12 : SpeedButton9)->click();
        };
    // The menu items act on the payment lines whichever tab is in front.
    Adiciona1->onClick = [this](QObject*) { FormaPagamento(0); };
    Modifica1->onClick = [this](QObject*) { FormaPagamento(1); };
    Exclui1->onClick = [this](QObject*) { FormaPagamento(2); };
    // Comes last, when the controls, datasets and handlers all exist.
    finishCreate();
}

// Takes things down in the reverse of their dependence. The grids are child widgets and outlive
// this body, so they let go of their sources first; then go the sources, the datasets they point
// to, and last the update objects that the datasets point to.
TF_ItemFaturamentoDetalheSituacao::~TF_ItemFaturamentoDetalheSituacao() {
    runDestroy();
    for (ui::DBGrid* g : {DBGridLotes, DBGridPagamento, DBGridAdiantamentos, DBGridOcorrencias})
        g->setDataSource(nullptr);
    delete DS_LotesAbatidos;
    delete DS_FormaPagamento;
    delete DS_Adiantamentos;
    delete DS_Ocorrencias;
    delete Q_LotesAbatidos;
    delete Q_ContaLotes;
    delete Q_FormaPagamento;
    delete Q_AdiantamentosNotaEntrada;
    delete Q_OcorrenciaAcerto;
    delete Upd_FormaPagamento;
    delete Upd_OcorrenciaAcerto;
}

// The row lives in the header's dataset. Posting, cancelling or refreshing through this reference
// therefore changes what the header window sees too.
db::Query& TF_ItemFaturamentoDetalheSituacao::acerto() const { return *h_.Q_OutroAcerto; }

double TF_ItemFaturamentoDetalheSituacao::idAcerto() const {
    return acerto().fieldByName("ID_ACERTO").asFloat();
}

// Loads the totals from the row and opens the four lists for this settlement. `habilita` comes
// after the lots are open, since it asks whether there are any.
void TF_ItemFaturamentoDetalheSituacao::FormShow() {
    TF_DetailGrid5::FormShow();
    // A new settlement has no stored totals, so the window's figures start at zero. For a row
    // under edit the header's expenses are also taken from it, because later calculations use the
    // header's value.
    if (acerto().state() == db::DataSetState::Insert) {
        valor_bruto = subtotal = adiantamento = total_liquido = 0;
    } else {
        subtotal = acerto().fieldByName("VALOR_BRUTO").asFloat();
        total_liquido = acerto().fieldByName("VALOR_LIQUIDO").asFloat();
        if (acerto().state() == db::DataSetState::Edit)
            h_.desconto_pf = acerto().fieldByName("VALOR_DESPESAS").asFloat();
    }
    // Parameters are set while the dataset is closed and take effect when it opens. A settlement
    // without an incoming note passes null, and then just the settlement's own advances can match.
    Q_AdiantamentosNotaEntrada->close();
    Q_AdiantamentosNotaEntrada->paramByName("SEQUENCIAL_NOTA_ENTRADA")
        .setValue(acerto().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_AdiantamentosNotaEntrada->paramByName("ID_ACERTO").setAsFloat(idAcerto());
    Q_AdiantamentosNotaEntrada->open();
    Q_OcorrenciaAcerto->close();
    Q_OcorrenciaAcerto->paramByName("ID_ACERTO").setAsFloat(idAcerto());
    Q_OcorrenciaAcerto->open();
    AtivaQuery();
    reabrePagamentos();
    habilita();
    // A new settlement of an order with one free lot is filled and calculated at once.
    if (acerto().state() == db::DataSetState::Insert &&
        !acerto().fieldByName("ID_PROPRIEDADE_RURAL").isNull())
        DBEdit2Exit();
}

// Any ENCERRADO other than 1 counts as open. Must be called again after the property or the list
// of lots changes, as two of the buttons depend on them.
void TF_ItemFaturamentoDetalheSituacao::habilita() {
    const bool aberto = acerto().fieldByName("ENCERRADO").asInteger() != 1;
    const bool propriedade = !acerto().fieldByName("ID_PROPRIEDADE_RURAL").isNull();
    for (ui::SpeedButton* b : {SpeedButton12, SpeedButton9, SpeedButton1, SpeedButton2, SpeedButton5,
                               SpeedButton7, SpeedButton10, SpeedButton11})
        b->setEnabled(aberto);
    // Adding needs a property because the free lots are searched by the farm their cattle came
    // from.
    SpeedButton4->setEnabled(aberto && propriedade);
    SpeedButton6->setEnabled(aberto && !Q_LotesAbatidos->isEmpty());
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->setEnabled(aberto);
}

// Reopens the lots for the current settlement. The calculations change the lots directly in the
// database, so the grid would otherwise keep showing the old ones.
void TF_ItemFaturamentoDetalheSituacao::AtivaQuery() {
    Q_LotesAbatidos->close();
    Q_LotesAbatidos->paramByName("ID_ACERTO").setAsFloat(idAcerto());
    Q_LotesAbatidos->open();
}

// Payment lines can change behind this dataset, by a calculation or by the header's posting, so
// they are read again after either.
void TF_ItemFaturamentoDetalheSituacao::reabrePagamentos() {
    Q_FormaPagamento->close();
    Q_FormaPagamento->paramByName("ID_ACERTO").setAsFloat(idAcerto());
    Q_FormaPagamento->open();
}

// Chooses the settlement's owner. If the order has producer notes the search is narrowed to owners
// of the farms on those notes; otherwise all registered owners are offered.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton12Click() {
    TF_PesquisaGlobal5 dlg;
    // Owners of the order (type 3): those with producer notes in it when it has any.
    const qint64 ordem = qint64(h_.ordem().ordem);
    const bool notas =
        conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O",
                    {{"O", h_.ordem().ordem}})
            .toInt() > 0;
    QString sql =
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ FROM KORVA_VEN.ENTIDADE "
        "E, "
        "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
        "AND "
        "T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5";  // the owners
    // The order number goes into the text as a whole number. Given as a double, QString::arg would
    // write 1234567 as 1.23457e+06.
    if (notas)
        sql += QString(
                   " AND EXISTS (SELECT 1 FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N, KORVA_PEC.PROPRIEDADE_RURAL "
                   "P WHERE "
                   "N.ID_ORDEM_COMPRA_GADO = %1 AND P.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL AND "
                   "P.ID_ENTIDADE = E.ID_ENTIDADE)")
                   .arg(ordem);
    const QVariant v = dlg.Open(sql, 1, 3, 2, pgWordSearch);
    // Nothing was chosen: the row is left as it was.
    if (v.isNull() || !v.isValid()) return;
    // A field can be set just in an editing state. A row being inserted is already in one and must
    // stay an insert.
    if (acerto().state() == db::DataSetState::Browse) acerto().edit();
    acerto().fieldByName("CODIGO_ENTIDADE").setValue(v);
    // Setting the field from code does not leave the control, so the step that fetches the name is
    // called by hand.
    DBEdit1Exit();
}

// Fills the owner's name from the code. An empty or zero code leaves the name as it stands.
void TF_ItemFaturamentoDetalheSituacao::DBEdit1Exit() {
    const QVariant codigo = acerto().fieldByName("CODIGO_ENTIDADE").value();
    if (codigo.isNull() || codigo.toDouble() == 0) return;
    acerto()
        .fieldByName("PROPRIETARIO")
        .setValue(BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton9Click() {
    const QVariant codigo = acerto().fieldByName("CODIGO_ENTIDADE").value();
    // The row holds the owner's code, but farms refer to the owner by ID_ENTIDADE, so one is
    // translated into the other. A null result becomes 0.
    const qint64 entidade = qint64(num(conexao().scalar(
        "SELECT ID_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C", {{"C", codigo}})));
    TF_PesquisaGlobal5 dlg;
    // An order with producer notes is settled for the farms those notes came from.
    const qint64 ordem = qint64(h_.ordem().ordem);
    const bool notas =
        conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordem}})
            .toInt() > 0;
    // Both texts list farms of the chosen owner. With producer notes in the order, a farm must
    // also appear on one of them.
    const QString sql =
        notas ? QString("SELECT DISTINCT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP "
                        "\"Cep\", P.CNPJ_PROPRIEDADE \"CNPJ\", P.ENDERECO \"Endereço\", P.TELEFONE \"Telefone\" FROM "
                        "KORVA_PEC.PROPRIEDADE_RURAL P WHERE P.ID_ENTIDADE = %1 AND EXISTS (SELECT 1 FROM "
                        "KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = %2 AND N.ID_PROPRIEDADE_RURAL = "
                        "P.ID_PROPRIEDADE_RURAL)")
                    .arg(entidade)
                    .arg(ordem)
              : QString("SELECT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\", "
                        "P.ENDERECO \"Endereço\", P.TELEFONE \"Telefone\" FROM KORVA_PEC.PROPRIEDADE_RURAL P WHERE "
                        "P.ID_ENTIDADE = %1")
                    .arg(entidade);
    const QVariant v = dlg.Open(sql, 1, 1, 2, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    if (acerto().state() == db::DataSetState::Browse) acerto().edit();
    acerto().fieldByName("ID_PROPRIEDADE_RURAL").setValue(v);
    DBEdit2Exit();
}

// Completes the choice of a property. On a new settlement, if exactly one free lot of the order
// holds cattle from it, that lot is added and calculated straight away; with none or several the
// choice is left to the user.
void TF_ItemFaturamentoDetalheSituacao::DBEdit2Exit() {
    const QVariant prop = acerto().fieldByName("ID_PROPRIEDADE_RURAL").value();
    if (prop.isNull()) return;
    acerto()
        .fieldByName("DESCRICAO")
        .setValue(BuscaValor("KORVA_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "", prop));
    // The property has just been set, so the button that adds lots can now be enabled.
    habilita();
    // An existing settlement stops here: changing its property must not add a lot by itself.
    if (acerto().state() != db::DataSetState::Insert) return;
    Q_ContaLotes->close();
    Q_ContaLotes->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(h_.ordem().ordem);
    Q_ContaLotes->paramByName("ID_PROPRIEDADE_RURAL").setValue(prop);
    Q_ContaLotes->open();
    if (Q_ContaLotes->recordCount() == 1)
        SpeedButton4Click(Q_ContaLotes->fieldByName("ID_LOTE_ABATE").asFloat());
}

// Asked before a lot is added or removed; true means the caller must stop. The list is read again
// first, so advances entered since it was opened are seen. The user is taken to the tab where they
// can be deleted.
bool TF_ItemFaturamentoDetalheSituacao::adiantamentosLancados() {
    Q_AdiantamentosNotaEntrada->close();
    Q_AdiantamentosNotaEntrada->open();
    if (Q_AdiantamentosNotaEntrada->isEmpty()) return false;
    ui::showMessage(kAdiantamentosLancados, ui::MessageKind::Warning, "Atenção");
    PageControl1->setActivePage(TabAdiantamentos);
    return true;
}

// The settlement row must be stored before its lots and lines refer to it: a new row is posted through the
// header's posting (which also writes the order's payment forms).
bool TF_ItemFaturamentoDetalheSituacao::guardaLinhaAcerto() {
    // Does nothing for a row that is already stored. A new one is posted and then put back into
    // edit, so that callers can go on setting its fields; a post that throws passes on to the
    // caller.
    db::Query& q = acerto();
    if (q.state() != db::DataSetState::Insert) return true;
    // Marks the post as that of a new row and has to be set before it; later posts of the same
    // settlement use "A".
    h_.situacao_outroacerto = "N";
    q.post();
    if (q.state() == db::DataSetState::Browse) q.edit();
    return true;
}

// Adds a lot, calculates the settlement and stores the result. With 0 the user picks the lot;
// DBEdit2Exit passes the number when there is just one to take. It ends early if advances are
// entered, if nothing is picked or if the calculation refuses the lot.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton4Click(double idLote) {
    if (adiantamentosLancados()) return;
    if (idLote == 0) {
        // The order's free lots that hold cattle received from the settlement's property.
        TF_PesquisaGlobal5 dlg;
        // A split lot counts as free even when a settlement already has it, possibly this very
        // one. The last condition keeps it from being added twice to the same settlement, while
        // another settlement may still take the remaining heads.
        const QString sql =
            "SELECT L.ID_LOTE_ABATE \"Lote\", O.DATA_ABATE \"Data Abate\", "
            "SUBSTR(KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, "
            "L.ID_LOTE_ABATE), 1, 200) "
            "\"Especie\", (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_PEC.ITEM_RECEBIMENTO_GADO I, "
            "KORVA_PEC.RECEBIMENTO_GADO R WHERE R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO AND "
            "R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) \"Quantidade\" "
            "FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ORDEM_COMPRA_GADO O WHERE "
            "O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.ID_ORDEM_COMPRA_GADO = :O AND "
            "L.SITUACAO_LOTE = 'R' AND " + kLoteLivre + " AND EXISTS (SELECT 1 " + kCurraisDaPropriedade + ":P) "
            "AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND "
            "AL.ID_ACERTO = :A)";
        db::Params valores;
        valores.add("O", h_.ordem().ordem);
        valores.add("P", acerto().fieldByName("ID_PROPRIEDADE_RURAL").value());
        valores.add("A", idAcerto());
        const QVariant v = dlg.Open(sql, valores, 1, 4, 1, pgWordSearch);
        if (v.isNull() || !v.isValid()) return;
        idLote = v.toDouble();
    }
    // A row that is still being inserted would not be found by the update that follows, nor by the
    // calculation, which takes the settlement by its number.
    guardaLinhaAcerto();
    // The calculation reads the rancher and company of the stored row.
    conexao().execute(
        "UPDATE KORVA_PEC.ACERTO SET CODIGO_ENTIDADE = :C, CODIGO_EMPRESA = NVL(CODIGO_EMPRESA, :E) WHERE "
        "ID_ACERTO = :A",
        {{"C", acerto().fieldByName("CODIGO_ENTIDADE").value()},
         {"E", h_.ordem().empresa},
         {"A", idAcerto()}});
    h_.NumeroLote = idLote;
    // Expenses and advances come from the header, which keeps them while this window is open; the
    // calculation has no other source for them here.
    calculo::ContextoSituacao ctx;
    ctx.idAcerto = idAcerto();
    ctx.codigoEmpresa = h_.ordem().empresa;
    ctx.despesas = h_.desconto_pf;
    ctx.adiantamento = h_.adiantamento;
    calculo::ResultadoSituacao r;
    // A refusal is shown as a warning and ends the action, with the settlement row left as stored
    // above. Other errors pass on.
    try {
        r = calculo::adicionaLoteSituacao(conexao(), ctx, idLote);
    } catch (const calculo::Recusa& e) {
        ui::showMessage(e.texto(), ui::MessageKind::Warning, "Atenção");
        return;
    }
    // The stored values go back into the row, whose post lets the payment lines follow them.
    db::Query& q = acerto();
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("VALOR_BRUTO").setAsFloat(r.valorBruto);
    // Adding a lot clears the ICMS, the Funrural rate and the Funrural value in the row; they are
    // not part of the calculation's result used here.
    q.fieldByName("ICMS_ORIGEM").setAsFloat(0);
    q.fieldByName("ALIQUOTA_FUNRURAL").setAsFloat(0);
    q.fieldByName("VALOR_FUNRURAL").setAsFloat(0);
    q.fieldByName("VALOR_ADIANTAMENTO").setAsFloat(r.valorAdiantamento);
    q.fieldByName("VALOR_LIQUIDO").setAsFloat(r.valorLiquido);
    q.fieldByName("VALOR_DESPESAS").setAsFloat(h_.desconto_pf);
    // Must be "A" before the post: guardaLinhaAcerto may have left it at "N" a few steps earlier.
    h_.situacao_outroacerto = "A";
    // The post puts the values into the cached row, applyUpdates sends them to the database and
    // commitUpdates clears them from the pending changes. The transaction is committed after that,
    // if one is open.
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    if (db::defaultDatabase()->inTransaction()) db::defaultDatabase()->commit();
    // The window works on a row in edit, so it is put back into that state after the save.
    q.edit();
    valor_bruto = subtotal = r.valorBruto;
    total_liquido = r.valorLiquido;
    // The calculation wrote past the datasets, so lots and payment lines are read again before the
    // buttons are set by them.
    AtivaQuery();
    reabrePagamentos();
    habilita();
}

// Removes the lot on the grid's current row, recalculates and stores the totals along the same
// path as SpeedButton4Click. Nothing happens with an empty list, and entered advances block it.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton6Click() {
    if (Q_LotesAbatidos->isEmpty()) return;
    if (adiantamentosLancados()) return;
    calculo::ContextoSituacao ctx;
    ctx.idAcerto = idAcerto();
    ctx.codigoEmpresa = h_.ordem().empresa;
    ctx.despesas = h_.desconto_pf;
    ctx.adiantamento = h_.adiantamento;
    const calculo::ResultadoSituacao r =
        calculo::removeLoteSituacao(conexao(), ctx, Q_LotesAbatidos->fieldByName("ID_LOTE_ABATE").asFloat());
    db::Query& q = acerto();
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("VALOR_BRUTO").setAsFloat(r.valorBruto);
    q.fieldByName("VALOR_ADIANTAMENTO").setAsFloat(r.valorAdiantamento);
    q.fieldByName("VALOR_LIQUIDO").setAsFloat(r.valorLiquido);
    h_.situacao_outroacerto = "A";
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    if (db::defaultDatabase()->inTransaction()) db::defaultDatabase()->commit();
    q.edit();
    // The settlement's number is still in the parameter from FormShow, so closing and opening is
    // enough.
    Q_OcorrenciaAcerto->close();
    Q_OcorrenciaAcerto->open();
    AtivaQuery();
    reabrePagamentos();
    habilita();
}

void TF_ItemFaturamentoDetalheSituacao::SpeedButton3Click() {
    // Read again first, so that the test below is made on the lots the settlement has in the
    // database now.
    AtivaQuery();
    if (Q_LotesAbatidos->isEmpty()) {
        ui::showMessage("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto.",
                        ui::MessageKind::Warning, "Atenção");
        return;
    }
    h_.ParametrosClick();
}

// Deletes the settlement's advances after a confirmation; any answer other than yes leaves them.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton8Click() {
    if (Q_AdiantamentosNotaEntrada->isEmpty()) return;
    if (ui::ask("Confirma a Exclusão dos Adiantamentos deste Acerto?", ui::Buttons::YesNo, ui::mrNone,
                "Atenção") != ui::mrYes)
        return;
    try {
        calculo::excluiAdiantamentosSituacao(conexao(), idAcerto());
    } catch (...) {
        // Nothing was deleted: the window goes on with the expenses and advances the settlement still holds.
        h_.desconto_pf = acerto().fieldByName("VALOR_DESPESAS").asFloat();
        // Taken from the row, so that the next calculation starts from amounts that are still
        // true. The error is then passed on.
        h_.adiantamento = acerto().fieldByName("VALOR_ADIANTAMENTO").asFloat();
        Q_AdiantamentosNotaEntrada->close();
        Q_AdiantamentosNotaEntrada->open();
        throw;
    }
    db::Query& q = acerto();
    // The database row has just been given new totals. Pending edits hold the old ones and would
    // write them back at the next post, so they are dropped before the row is read again.
    if (q.state() != db::DataSetState::Browse) q.cancel();
    q.refreshRecord();
    q.edit();
    // Matches the zeros just stored. Left as they were, these amounts would enter the next
    // calculation when a lot is added or removed.
    h_.desconto_pf = 0;
    h_.adiantamento = 0;
    Q_AdiantamentosNotaEntrada->close();
    Q_AdiantamentosNotaEntrada->open();
}

// Runs the payment editor on a new line (0), on the current one (1) or to delete it (any other
// value). The last two need a line to act on and return at once when there is none.
void TF_ItemFaturamentoDetalheSituacao::FormaPagamento(int comando) {
    if (comando != 0 && Q_FormaPagamento->isEmpty()) return;
    // Payment lines refer to the settlement, so a new one is stored before the editor opens.
    guardaLinhaAcerto();
    // Its destructor tidies up on each way out, an exception included. Being declared before the
    // editor, it runs after the editor has been destroyed, and clears the pointer that would
    // otherwise dangle.
    struct Reabre {
        TF_ItemFaturamentoDetalheSituacao* j;
        ~Reabre() {
            j->editor_ = nullptr;
            // An exception must not leave a destructor, as that would end the program; a failed
            // reload is therefore dropped here.
            try {
                j->reabrePagamentos();
                if (j->acerto().state() == db::DataSetState::Browse) j->acerto().edit();
            } catch (...) {
            }
        }
    } reabre{this};
    situacao_pagamento = comando == 0 ? "N" : "A";
    // The editor gets a function and not a number, so it reads the net value of the row at the
    // moment it asks.
    TF_DetalheAcertoFormaPagamentoSituacao editor(
        this, DS_FormaPagamento, [this] { return acerto().fieldByName("VALOR_LIQUIDO").asFloat(); },
        situacao_pagamento);
    // From here until the end of this method the check before a payment line's post can see the
    // editor's choices.
    editor_ = &editor;
    if (comando == 0) {
        editor.NovoRegistro(*Q_FormaPagamento);
    } else if (comando == 1) {
        editor.AlteraRegistro(*Q_FormaPagamento);
    } else {
        int retorno = 0;
        editor.ExcluiRegistro(*Q_FormaPagamento, true, retorno);
    }
}

void TF_ItemFaturamentoDetalheSituacao::AliquotaFunrural1Click() {
    ui::showMessage("Alíquota Funrural: " + acerto().fieldByName("ALIQUOTA_FUNRURAL").asString());
}

// Starts a new occurrence (0), edits the current one (1) or deletes it (any other value). New and
// change just prepare the grid; the saving happens when the row is posted.
void TF_ItemFaturamentoDetalheSituacao::Ocorrencia(int comando) {
    db::Query& q = *Q_OcorrenciaAcerto;
    if (comando == 0) {
        // The occurrence refers to the settlement by its number, so a new settlement is stored
        // first.
        guardaLinhaAcerto();
        q.append();
        // Starts on the code column, the one where F3 opens the search.
        DBGridOcorrencias->setSelectedIndex(0);
        DBGridOcorrencias->setFocus();
        return;
    }
    if (q.isEmpty()) return;
    if (comando == 1) {
        q.edit();
        // Column 5, counting from 0, is the value.
        DBGridOcorrencias->setSelectedIndex(5);
        DBGridOcorrencias->setFocus();
        return;
    }
    if (ui::ask("Confirma a exclusão desta Ocorrência?", ui::Buttons::YesNo) != ui::mrYes) return;
    // The delete is followed by the afterDelete hook, which saves it at once together with the
    // settlement row.
    q.deleteRecord();
}

void TF_ItemFaturamentoDetalheSituacao::PesquisaOcorrencia() {
    db::Query& q = *Q_OcorrenciaAcerto;
    // Outside an edit or insert there is no row to receive the chosen code.
    if (q.state() == db::DataSetState::Browse) return;
    TF_PesquisaGlobal5 dlg;
    const QVariant v =
        dlg.Open("SELECT ID_OCORRENCIA \"Código\", DESCRICAO \"Ocorrência\" FROM KORVA_PEC.OCORRENCIA", 1, 1,
                 1, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    q.fieldByName("ID_OCORRENCIA").setValue(v);
    // The code was set by the search and not by leaving its column, so the lookup of description
    // and type is called directly. The cursor then moves to column 4, the remark.
    DBGridOcorrenciasColExit(0);
    DBGridOcorrencias->setSelectedIndex(4);
}

// Completes the row from the occurrence's code when column 0 is left during an edit. An empty code
// is let through here, so the user can leave the column without choosing one.
void TF_ItemFaturamentoDetalheSituacao::DBGridOcorrenciasColExit(int coluna) {
    db::Query& q = *Q_OcorrenciaAcerto;
    if (coluna != 0 || q.state() == db::DataSetState::Browse) return;
    const QVariant codigo = q.fieldByName("ID_OCORRENCIA").value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT DESCRICAO, TIPO FROM KORVA_PEC.OCORRENCIA WHERE ID_OCORRENCIA = :C", {{"C", codigo}});
    // An unknown code stops the action. silentAbort must not return, since the lines below read
    // the first row of the result.
    if (rs.rows.isEmpty()) {
        ui::showMessage("Código da Ocorrência não cadastrado!", ui::MessageKind::Warning);
        ui::silentAbort();
    }
    q.fieldByName("DESCRICAO").setValue(rs.rows[0][0]);
    q.fieldByName("TIPO").setValue(rs.rows[0][1]);
    // Anything but 'D' reads as credit, the same rule as the DECODE in the query, so a row being
    // edited looks as it will after a reload. TIPO, set just above, also decides its colour.
    q.fieldByName("DESCRICAO_TIPO").setValue(rs.rows[0][1].toString() == "D" ? "Débito" : "Crédito");
}

// Gathers the row into a plain record and has it checked before it is posted. There are two ways
// to fail: a false result drops the edit, while a refusal shows its message and leaves the row
// open for correction. Both abort the post, so nothing is saved.
void TF_ItemFaturamentoDetalheSituacao::Q_OcorrenciaAcertoBeforePost(db::Query& q) {
    calculo::OcorrenciaAcerto o;
    o.id = q.fieldByName("ID_OCORRENCIA_ACERTO").asFloat();
    o.idAcerto = idAcerto();
    // A missing date is handed over as an invalid QDate, which the check can tell from a real one.
    o.data = q.fieldByName("DATA").isNull() ? QDate() : q.fieldByName("DATA").asDateTime().date();
    o.codigo = q.fieldByName("ID_OCORRENCIA").value();
    o.observacao = q.fieldByName("OBSERVACAO").asString();
    o.valor = q.fieldByName("VALOR").asFloat();
    try {
        // The settlement's other occurrences, of either note, against its net value.
        if (!calculo::validaOcorrencia(conexao(), o, false,
                                       acerto().fieldByName("VALOR_LIQUIDO").asFloat())) {
            q.cancel();
            ui::silentAbort();
        }
    } catch (const calculo::Recusa& r) {
        ui::showMessage(r.texto(), ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

// Saves the occurrence just posted or deleted and the settlement row in one transaction, so that
// either both are stored or neither is. The settlement is posted even if its own fields did not
// change.
void TF_ItemFaturamentoDetalheSituacao::gravaComOcorrencia(bool) {
    db::Database* base = db::defaultDatabase();
    const QString situacaoAnterior = h_.situacao_outroacerto;
    try {
        // A transaction that is already open is used as it is, and the commit below then ends it
        // with whatever else it holds.
        if (!base->inTransaction()) base->startTransaction();
        // Applied before the settlement is posted, so that whatever the post reads in this
        // transaction already includes the occurrence.
        Q_OcorrenciaAcerto->applyUpdates();
        db::Query& q = acerto();
        if (q.state() == db::DataSetState::Browse) q.edit();
        h_.situacao_outroacerto = "A";
        q.post();
        q.applyUpdates();
        if (base->inTransaction()) base->commit();
        // Done after the database commit: until then the changes must stay pending, or the failure
        // path would have nothing to cancel.
        Q_OcorrenciaAcerto->commitUpdates();
        q.commitUpdates();
        q.edit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        // Put back, so that the failed attempt does not change how the header treats the next
        // post.
        h_.situacao_outroacerto = situacaoAnterior;
        // The occurrence just posted (or deleted) goes with the failed save.
        Q_OcorrenciaAcerto->cancelUpdates();
        // Opened again to show the occurrences as they are stored, and the error is then passed on
        // to whoever posted or deleted.
        Q_OcorrenciaAcerto->close();
        Q_OcorrenciaAcerto->open();
        throw;
    }
}
