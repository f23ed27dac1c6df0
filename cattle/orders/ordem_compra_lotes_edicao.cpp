// The lot page's editing: the lot list with its computed columns, a price row recomputed while it is
// edited (net weight from the newest weighings, total halving to even, Funrural), the look-ups of a
// live-weight row, cancelling and returning a lot, the check before a new lot, the weighing commands of
// the weighing module and the order's discount-table tab.
#include <QBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "cattle/orders/colunas_grade.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/orders/portas_pesagem.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

// The default database's connection, shared by the reads and updates below. situacaoLote starts
// its transaction on that same database, so its statements belong to it.
db::Connection& base() { return db::defaultDatabase()->connection(); }

// The column name is put into the SQL text because a name cannot be a bind variable, so pass only
// a literal from the code, while the order number is bound. The parameter row is that of the
// order's own company, and a null column reads as 0, which callers comparing with 1 take as
// switched off.
QVariant parametro(double ordem, const char* coluna) {
    return base().scalar(QString("SELECT NVL(P.%1, 0) FROM KORVA_PEC.PARAMETROS P, KORVA_PEC.ORDEM_COMPRA_GADO O WHERE "
                                 "O.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA")
                             .arg(coluna),
                         {{"O", ordem}});
}

// Takes any SQL expression over the order row, not just a column name. Unlike parametro it adds no
// NVL, so callers that want null read as 0 pass the NVL themselves, as in "NVL(PESO_MORTO, 0)".
QVariant colunaOrdem(double ordem, const char* coluna) {
    return base().scalar(QString("SELECT %1 FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O").arg(coluna),
                         {{"O", ordem}});
}

// True when the purchase price is per arroba, which makes totalDaLinha divide by 15. The NVL
// covers a parameter row with a null unit and the empty test at the end covers an empty answer, so
// arroba is the default and a different unit has to be set explicitly.
bool arroba(double ordem) {
    const QString u = base()
                          .scalar("SELECT NVL(P.UNIDADE_COMPRA, 'A') FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P, "
                                  "KORVA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
                                  {{"O", ordem}})
                          .toString();
    return u.isEmpty() || u == "A" || u == "@";
}

}  // namespace

// Expects the lot tab, both lot queries, the lot grid and the page control to exist already, since
// it uses them directly; the buttons go into the caller's bar. Other methods lean on columns of
// the lot query: QUANTIDADE is 0, not null, for a lot without pens, and SITUACAO_LOTE_ABATE turns
// a null situation into 'A'. In the carcass filter a null sum means no pen rows at all, so such a
// started lot stays listed, while a sum of exactly 0 drops it.
void TF_OrdemCompraDetalhe::criaEdicaoLotes(QBoxLayout* barra) {
    // The lot list (every lot of the order: a lot without a start date, without penned heads or with
    // penned heads is each listed, which is every lot): pens, species, rancher, origin, the first received property's place, penned heads,
    // slaughter state, settlement, release and cancellation of each lot.
    Q_LoteAbate->setSql(
        "SELECT /*PRG# 3362*/ L.ID_LOTE_ABATE, L.NUMERO_LOTE, SUBSTR(KORVA_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL, "
        "L.SEQUENCIA, L.DATA, L.DATA_INICIO, L.DATA_FIM, L.ID_ORDEM_COMPRA_GADO, O.PESO_MORTO, "
        "SUBSTR(KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE), 1, 200) ESPECIE, "
        "NVL(KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), NVL(KORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA("
        "O.ID_ORDEM_COMPRA_GADO), ASS.NOME)) PECUARISTA, ASS.NOME ASSESSOR, "
        "NVL(KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE), KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL("
        "O.ID_ORDEM_COMPRA_GADO)) PROCEDENCIA, NVL(CI.NOME, CI.DESCRICAO) CIDADE, CI.UF, CI.UF \"NomeUF\", PRL.DESCRICAO "
        "PROPRIEDADE_RURAL, (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_PEC.LOTE_ABATE_CURRAL C, KORVA_PEC.ITEM_RECEBIMENTO_GADO I "
        "WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO) QUANTIDADE, "
        "CASE WHEN EXISTS (SELECT 1 FROM KORVA_PEC.CARCACA_PESAGEM CP WHERE CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE) THEN 'ABATIDO' "
        "ELSE 'CURRAL' END SITUACAO_LOTE_GRID, (SELECT NVL(SUM(IT.QUANTIDADE), 0) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO IT WHERE "
        "IT.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO) QUANTIDADE_PREVISTA, O.SITUACAO SITUACAO_OC, "
        "(SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND "
        "A.ID_ACERTO = AL.ID_ACERTO AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0) ACERTO_ENCERRADO, "
        "CASE WHEN EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "AND A.ID_ACERTO = AL.ID_ACERTO AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0) THEN 1 ELSE 0 END EXISTE_ACERTO, "
        "L.DATA_ENCERRAMENTO, L.USUARIO_ENCERRAMENTO, NVL(L.DATA_LIBERACAO_FAT, L.DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT, "
        "L.OBSERVACOES_ACERTO, L.HABILITADO_UE, NVL(PRL.HABILITADO_UE, NVL(PRO.HABILITADO_UE, 0)) PROPRIEDADE_HABILITADO_UE, "
        "KORVA_PEC.PKG_LOTE_ABATE.QUANTIDADE_GRAXARIA(L.ID_LOTE_ABATE) \"quantidade_graxaria\", NVL(L.SITUACAO, 'A') "
        "SITUACAO_LOTE_ABATE, DECODE(NVL(L.SITUACAO, 'A'), 'C', 'Sim', 'Não') SITUACAO_LOTE_DESCRICAO "
        "FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KORVA_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PRO ON PRO.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PRL ON PRL.ID_PROPRIEDADE_RURAL = (SELECT I.ID_PROPRIEDADE_RURAL FROM "
        "KORVA_PEC.LOTE_ABATE_CURRAL C, KORVA_PEC.ITEM_RECEBIMENTO_GADO I WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND "
        "I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO AND C.ID_LOTE_ABATE_CURRAL = (SELECT MIN(C2.ID_LOTE_ABATE_CURRAL) "
        "FROM KORVA_PEC.LOTE_ABATE_CURRAL C2 WHERE C2.ID_LOTE_ABATE = L.ID_LOTE_ABATE)) "
        "LEFT JOIN KORVA_FIN.CEP CEP ON CEP.CEP = PRL.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CEP.ID_CIDADE, "
        "CEP.CODIGO_CIDADE) "
        "WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA "
        // A carcass order leaves out a started lot whose pens hold no head any more.
        "AND (NVL(O.PESO_MORTO, 0) <> 1 OR L.DATA_INICIO IS NULL OR (SELECT SUM(I.QUANTIDADE) FROM KORVA_PEC.LOTE_ABATE_CURRAL C, "
        "KORVA_PEC.ITEM_RECEBIMENTO_GADO I WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND I.ID_ITEM_RECEBIMENTO_GADO = "
        "C.ID_ITEM_RECEBIMENTO_GADO) IS NULL OR (SELECT SUM(I.QUANTIDADE) FROM KORVA_PEC.LOTE_ABATE_CURRAL C, "
        "KORVA_PEC.ITEM_RECEBIMENTO_GADO I WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND I.ID_ITEM_RECEBIMENTO_GADO = "
        "C.ID_ITEM_RECEBIMENTO_GADO) > 0) "
        "ORDER BY L.SEQUENCIA, L.ID_LOTE_ABATE");

    SpeedButton2 = new ui::SpeedButton(TabSheetLotes, "SpeedButton2", "Pesagem", "Gera Pesagem das Carcaças");
    SpeedButton4 = new ui::SpeedButton(TabSheetLotes, "SpeedButton4", "Classificação", "Alterar Classificação");
    btnCancelaLote = new ui::SpeedButton(TabSheetLotes, "btnCancelaLote", "Cancelar Lote", "Cancelar o Lote para o faturamento");
    btnRetornaLote = new ui::SpeedButton(TabSheetLotes, "btnRetornaLote", "Retornar Lote", "Retornar o Lote para o faturamento");
    btnEscalaAbate = new ui::SpeedButton(TabSheetLotes, "btnEscalaAbate", "Escala", "Cadastrar Escala de Abate");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton4, btnCancelaLote, btnRetornaLote, btnEscalaAbate})
        barra->addWidget(w);
    btnEscalaAbate->onClick = [this](QObject*) { abreEscalaAbate(); };
    cxGrid2DBTableView1->onDblClick = [this](QObject*) { abreEscalaAbate(); };
    PopupMenuLotes = new ui::PopupMenu(this, "PopupMenuLotes");
    Detalhe1 = PopupMenuLotes->addItem("Detalhe1", "&Detalhe");
    Detalhe1->onClick = [this](QObject*) { abreEscalaAbate(); };
    Visualizar1 = PopupMenuLotes->addItem("Visualizar1", "Visualizar Tudo");
    // The weighing module's commands are hooks that may be unset, so each is tested before the
    // call; without it this menu item does nothing.
    Visualizar1->onClick = [this](QObject*) {
        if (pesagem::visualizaBotaoPesagem) pesagem::visualizaBotaoPesagem(*this);
    };
    ui::setPopupMenu(cxGrid2DBTableView1, PopupMenuLotes);
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    btnCancelaLote->onClick = [this](QObject*) { btnCancelaLoteClick(); };
    btnRetornaLote->onClick = [this](QObject*) { btnRetornaLoteClick(); };
    // Keeps the clicked lot's id in the form's own field, read from the list's current row rather
    // than from the cell passed in.
    cxGrid2DBTableView1->onCellClick = [this](ui::DBGrid&, int) { id_lote_abate = idLoteAtual(); };
    // Looks at the row being drawn, not the current one, and changes just the pen colour, so
    // cancelled lots stand out in red text.
    cxGrid2DBTableView1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool, bool&) {
        if (g.rowText(linha, "SITUACAO_LOTE_ABATE") == "C") p->setPen(Qt::red);
    };

    // A price cell entered recomputes its row.
    Q_LoteAbatePreco->afterOpen = [this](db::Query& q) {
        // Hooked up after each opening, and through findField, so a column the query does not
        // return is skipped. The names are string literals, so the captured pointer stays valid
        // after the loop ends. PESO_LIQUIDO, TOTAL, DESCONTO and DESCONTO_PESO are not watched:
        // code that changes one of them has to start the recalculation itself.
        for (const char* c : {"PESO", "DESCONTO EFETUADO", "QUANTIDADE", "QUANTIDADE_ACERTO", "VALOR_UNITARIO", "ESPECIE PESAGEM",
                              "ID_CLASSIFICACAO_PESAGEM", "ID_TIPIFICACAO_GADO", "ID_QUALIDADE_CARCACA"})
            if (db::Field* f = q.findField(c)) f->onChange = [this, c](db::Field&) { precoCelulaAlterada(c); };
    };

    // The order's discount tables.
    tabTabelaDesconto = PageControl2->addPage("tabTabelaDesconto", "&Tabela de Descontos");
    auto* col = new QVBoxLayout(tabTabelaDesconto);
    auto* linha = new QHBoxLayout;
    col->addLayout(linha);
    btnIncluirTabelaDesconto = new ui::SpeedButton(tabTabelaDesconto, "btnIncluirTabelaDesconto", "Incluir", "Incluir");
    btnAlterarTabelaDesconto = new ui::SpeedButton(tabTabelaDesconto, "btnAlterarTabelaDesconto", "Alterar", "Alterar");
    linha->addWidget(btnIncluirTabelaDesconto);
    linha->addWidget(btnAlterarTabelaDesconto);
    linha->addStretch(1);
    Q_TabelaDesconto = new db::Query(db::defaultDatabase());
    Q_TabelaDesconto->objectName = "Q_TabelaDesconto";
    // Company, class, typification and quality are outer joins, so a discount table that leaves
    // one of them null still gives a row. The species is reached through the class, so it is empty
    // whenever the class is.
    Q_TabelaDesconto->setSql(
        "SELECT OT.ID_ORDEM_COMPRA_TABELA_DESCONTO, OT.ID_TABELA_DESCONTO, E.RAZAO_SOCIAL EMPRESA, ES.DESCRICAO ESPECIE, "
        "C.DESCRICAO CLASSIFICACAO, C.PESO_INICIAL, C.PESO_FINAL, TG.DESCRICAO TIPIFICACAO, QC.DESCRICAO QUALIDADE, "
        "OT.PERCENTUAL_DESCONTO FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO OT "
        "JOIN KORVA_PEC.TABELA_DESCONTO T ON T.ID_TABELA_DESCONTO = OT.ID_TABELA_DESCONTO "
        "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = T.ID_TIPIFICACAO_GADO "
        "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = T.ID_QUALIDADE_CARCACA "
        "LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM "
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO ES ON ES.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
        "WHERE OT.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY ES.DESCRICAO, C.PESO_INICIAL, OT.ID_ORDEM_COMPRA_TABELA_DESCONTO");
    registerDataSet(Q_TabelaDesconto);
    // Formats and columns are applied on each opening, as abreTabelaDesconto closes and reopens
    // the query. The grid is tested because this handler is installed before the grid is created
    // further down.
    Q_TabelaDesconto->afterOpen = [this](db::Query& q) {
        q.fieldByName("PERCENTUAL_DESCONTO").setDisplayFormat("##,###,##0.00");
        q.fieldByName("PESO_INICIAL").setDisplayFormat("##,###,##0.000");
        q.fieldByName("PESO_FINAL").setDisplayFormat("##,###,##0.000");
        // A row is told from the others by its class, typification and quality; the keys stay out.
        if (tbvTabelaDesconto)
            mostraColunas(*tbvTabelaDesconto, q,
                          {{"EMPRESA", "Empresa", 180}, {"ESPECIE", "Espécie", 110}, {"CLASSIFICACAO", "Classificação", 150},
                           {"PESO_INICIAL", "Peso Inicial", 90}, {"PESO_FINAL", "Peso Final", 90},
                           {"TIPIFICACAO", "Tipificação", 130}, {"QUALIDADE", "Qualidade", 110},
                           {"PERCENTUAL_DESCONTO", "Desconto (%)", 90}});
    };
    tbvTabelaDesconto = new ui::DBGrid(tabTabelaDesconto, "tbvTabelaDesconto");
    tbvTabelaDesconto->setDataSource(fontePagina(Q_TabelaDesconto));
    tbvTabelaDesconto->setReadOnly(true);
    col->addWidget(tbvTabelaDesconto, 1);
    btnIncluirTabelaDesconto->onClick = [this](QObject*) { btnIncluirTabelaDescontoClick(); };
    btnAlterarTabelaDesconto->onClick = [this](QObject*) { btnAlterarTabelaDescontoClick(); };
    // A double click reaches the same handler as the button without passing through the button,
    // which is why that handler tests whether the button is enabled.
    tbvTabelaDesconto->onDblClick = [this](QObject*) { btnAlterarTabelaDescontoClick(); };
}

// Writes PESO_LIQUIDO of the current price row, so the row must already accept changes; with no
// row it does nothing. A live-weight order works from the typed PESO, a carcass order from the
// weighings stored for the lot. TOTAL is not touched: totalDaLinha has to follow where the price
// must keep up.
void TF_OrdemCompraDetalhe::AtualizaPesoLiquido() {
    db::Query& q = *Q_LoteAbatePreco;
    if (!q.active() || q.isEmpty()) return;
    auto v = [&q](const char* c) { return q.fieldByName(c).asFloat(); };
    const bool pesoMorto = colunaOrdem(idOrdem(), "NVL(PESO_MORTO, 0)").toInt() == 1;
    double liquido = v("PESO_LIQUIDO");
    if (!pesoMorto) {
        // DESCONTO EFETUADO, a percentage, takes precedence over the row's DESCONTO, and the two
        // are never added. With PESO 500, DESCONTO EFETUADO 4 and DESCONTO 10 the result is 500 -
        // 4 * 500 / 100 = 480; with DESCONTO EFETUADO at 0 it is 450. DESCONTO_PESO then comes off
        // as a plain weight, so 5 turns 480 into 475.
        if (v("DESCONTO EFETUADO") > 0)
            liquido = v("PESO") - v("DESCONTO EFETUADO") * v("PESO") / 100;
        else if (v("DESCONTO") > 0)
            liquido = v("PESO") - v("DESCONTO") * v("PESO") / 100;
        else
            liquido = v("PESO");
    } else {
        // The newest weighings of the row's class, as many as the heads settled (ordered first, then limited).
        const db::ResultSet pesagens = base().select(
            "SELECT NVL(PESO1, 0) + NVL(PESO2, 0) FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND "
            "ID_CLASSIFICACAO_PESAGEM = :C AND ID_TIPIFICACAO_GADO = :T AND ID_ESPECIE_GADO = :E AND ID_QUALIDADE_CARCACA = :Q "
            "ORDER BY ID_CARCACA_PESAGEM DESC",
            {{"L", q.fieldByName("ID_LOTE_ABATE").value()},
             {"C", q.fieldByName("ID_CLASSIFICACAO_PESAGEM").value()},
             {"T", q.fieldByName("ID_TIPIFICACAO_GADO").value()},
             {"E", q.fieldByName("ID_ESPECIE_GADO").value()},
             {"Q", q.fieldByName("ID_QUALIDADE_CARCACA").value()}});
        double peso = 0;
        // The limit is applied here because a ROWNUM test beside the ORDER BY would cut the rows
        // before they were sorted. Weighings of 250, 240 and 260, newest first, with
        // QUANTIDADE_ACERTO 2 give 490, and a 10 percent discount leaves 441. A fractional count
        // is cut to its whole part, and when there are fewer weighings than heads, those found are
        // summed.
        for (int i = 0; i < pesagens.rows.size() && i < int(v("QUANTIDADE_ACERTO")); ++i) peso += pesagens.rows[i][0].toDouble();
        if (q.state() == db::DataSetState::Edit)
            liquido = v("DESCONTO EFETUADO") == 0 ? peso : peso - v("DESCONTO EFETUADO") * peso / 100;
    }
    q.fieldByName("PESO_LIQUIDO").setAsFloat(liquido - v("DESCONTO_PESO"));
}

// Returns the amount without storing it. The stored value is kept unless the company parameter is
// 1 and the order's FUNRURAL_LIVRE is 0; then it is worked out from TOTAL, so TOTAL must be up to
// date before the call.
double TF_OrdemCompraDetalhe::calculaValorFunrural() {
    db::Query& q = *Q_LoteAbatePreco;
    // v_aliquota_funrural is a percentage: 1.5 becomes 0.015, and a TOTAL of 10000 gives 150. Zero
    // or a negative rate falls back to 2.3 percent.
    const double aliquota = v_aliquota_funrural > 0 ? v_aliquota_funrural / 100 : 0.023;
    if (parametro(idOrdem(), "DIGITA_FUNRURAL_ORDEM_COMPRA").toInt() != 1)
        return q.fieldByName("VALOR_DESCONTO_FUNRURAL").asFloat();
    if (colunaOrdem(idOrdem(), "NVL(FUNRURAL_LIVRE, 0)").toInt() == 0) return q.fieldByName("TOTAL").asFloat() * aliquota;
    return q.fieldByName("VALOR_DESCONTO_FUNRURAL").asFloat();
}

// Entry point for changes to the watched price fields. PESO, DESCONTO EFETUADO, QUANTIDADE_ACERTO
// and VALOR_UNITARIO go on to totalDaLinha; the other fields return after the weight.
void TF_OrdemCompraDetalhe::precoCelulaAlterada(const QString& campo) {
    // Writing QUANTIDADE_ACERTO below changes a watched field and would enter this method again,
    // so the flag makes nested calls return at once. Being static, it is shared by all instances
    // of the form.
    static bool recalculando = false;
    db::Query& q = *Q_LoteAbatePreco;
    if (recalculando || q.state() == db::DataSetState::Browse || q.state() == db::DataSetState::Inactive) return;
    recalculando = true;
    // Clears the flag on every way out, the early returns and exceptions included; a flag left set
    // would stop all later recalculation.
    struct Fim {
        ~Fim() { recalculando = false; }
    } fim;
    auto totais = [&] {
        Q_TotalLoteAbatePreco->close();
        Q_TotalLoteAbatePreco->open();
        quantidade_inicial = Q_TotalLoteAbatePreco->fieldByName("QUANTIDADE_TOTAL").asFloat();
    };
    if (campo == "PESO" || campo == "DESCONTO EFETUADO") {
        totais();
        // The heads settled go back to the full quantity before the weight is worked out, because
        // AtualizaPesoLiquido uses that count to decide how many weighings to add for a carcass
        // order. This replaces a QUANTIDADE_ACERTO typed earlier.
        q.fieldByName("QUANTIDADE_ACERTO").setValue(q.fieldByName("QUANTIDADE").value());
        AtualizaPesoLiquido();
    } else if (campo == "QUANTIDADE") {
        totais();
        q.fieldByName("QUANTIDADE_ACERTO").setValue(q.fieldByName("QUANTIDADE").value());
        AtualizaPesoLiquido();
        return;
    } else if (campo == "QUANTIDADE_ACERTO") {
        // Here the typed count is kept as it is, so fewer heads than QUANTIDADE can be settled.
        AtualizaPesoLiquido();
    } else if (campo != "VALOR_UNITARIO") {
        AtualizaPesoLiquido();
        return;
    }
    // A change of VALOR_UNITARIO comes straight here, since the unit price has no part in the
    // weight.
    totalDaLinha();
}

// Acts only while an existing row is being edited; in browse or insert state it leaves the amounts
// alone.
void TF_OrdemCompraDetalhe::totalDaLinha() {
    db::Query& q = *Q_LoteAbatePreco;
    if (!q.active() || q.state() != db::DataSetState::Edit) return;
    const double divisor = arroba(idOrdem()) ? 15 : 1;
    // For 480 at a unit price of 300 per arroba the total is 480 * 300 / 15 = 9600.00, whereas
    // another unit multiplies directly. TOTAL is written first because calculaValorFunrural reads
    // it on the next line.
    q.fieldByName("TOTAL").setAsFloat(Arredonda(2, q.fieldByName("PESO_LIQUIDO").asFloat() * q.fieldByName("VALOR_UNITARIO").asFloat() / divisor));
    q.fieldByName("VALOR_DESCONTO_FUNRURAL").setAsFloat(calculaValorFunrural());
}

namespace {
// Fills the chosen row of a look-up into the current price row of a live-weight order.
QVariant escolhe(TF_OrdemCompraDetalhe& j, const QString& sql) {
    // A null answer stands for every case with nothing to fill in: a carcass order, no price row
    // or no value picked. The three callers stop on it before writing.
    if (colunaOrdem(j.idOrdem(), "NVL(PESO_MORTO, 0)").toInt() == 1) return {};
    if (!j.Q_LoteAbatePreco->active() || j.Q_LoteAbatePreco->isEmpty()) return {};
    const QVariant v = PesquisaPrimeiraColuna(sql);
    if (v.isNull()) return {};
    // Editing starts only once a value has been picked, so leaving the look-up empty-handed does
    // not put the row into edit state.
    if (j.Q_LoteAbatePreco->state() == db::DataSetState::Browse) j.Q_LoteAbatePreco->edit();
    return v;
}
}  // namespace

void TF_OrdemCompraDetalhe::escolheClassificacao() {
    // This runs before escolhe makes its own checks, so a closed price query has to be tolerated
    // here; the null species then becomes 0 in the SQL text.
    const QVariant especie = Q_LoteAbatePreco->active() ? Q_LoteAbatePreco->fieldByName("ID_ESPECIE_GADO").value() : QVariant();
    // The ids are cast to whole numbers because QString::arg writes a large double in exponent
    // form: 1234567.0 would appear as 1.23457e+06 and match the wrong rows or none.
    const QVariant v = escolhe(*this, QString("SELECT ID_CLASSIFICACAO_PESAGEM \"Código\", DESCRICAO \"Descrição\" FROM "
                                              "KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE ID_ESPECIE_GADO = %1 AND CODIGO_EMPRESA = %2 "
                                              "ORDER BY DESCRICAO")
                                          .arg(qint64(especie.toDouble()))
                                          .arg(qint64(ordem().fieldByName("Empresa").asFloat())));
    if (v.isNull()) return;
    const db::ResultSet rs = base().select(
        "SELECT C.DESCRICAO, C.ID_ESPECIE_GADO, E.DESCRICAO FROM KORVA_PEC.CLASSIFICACAO_PESAGEM C LEFT JOIN "
        "KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO WHERE C.ID_CLASSIFICACAO_PESAGEM = :C",
        {{"C", v}});
    // The row may already be in edit state by now, but no field has been changed.
    if (rs.rows.isEmpty()) return;
    db::Query& q = *Q_LoteAbatePreco;
    // Class and species are written together, id and text, so the row cannot show one class with
    // another's species. ID_CLASSIFICACAO_PESAGEM and ESPECIE PESAGEM are both watched fields, so
    // no recalculation is called here.
    q.fieldByName("ID_CLASSIFICACAO_PESAGEM").setValue(v);
    q.fieldByName("CLASSIFICACAO").setValue(rs.rows[0][0]);
    q.fieldByName("ID_ESPECIE_GADO").setValue(rs.rows[0][1]);
    q.fieldByName("ESPECIE PESAGEM").setValue(rs.rows[0][2]);
}

void TF_OrdemCompraDetalhe::escolheTipificacao() {
    const QVariant v = escolhe(*this, "SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.TIPIFICACAO_GADO "
                                      "ORDER BY DESCRICAO");
    if (v.isNull()) return;
    // The row holds just the first three characters of the typification's description, and a
    // typification without a discount brings 0.
    const db::ResultSet rs = base().select(
        "SELECT SUBSTR(DESCRICAO, 1, 3), NVL(DESCONTO, 0) FROM KORVA_PEC.TIPIFICACAO_GADO WHERE ID_TIPIFICACAO_GADO = :T", {{"T", v}});
    if (rs.rows.isEmpty()) return;
    db::Query& q = *Q_LoteAbatePreco;
    q.fieldByName("ID_TIPIFICACAO_GADO").setValue(v);
    q.fieldByName("TIPIFICACAO").setValue(rs.rows[0][0]);
    q.fieldByName("DESCONTO").setValue(rs.rows[0][1]);
    // Needed because DESCONTO is not a watched field and is written after ID_TIPIFICACAO_GADO,
    // whose change handler can only have seen the old discount. The new one counts only while
    // DESCONTO EFETUADO is not above zero.
    AtualizaPesoLiquido();
}

void TF_OrdemCompraDetalhe::escolheQualidade() {
    const QVariant v = escolhe(*this, "SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.QUALIDADE_CARCACA "
                                      "ORDER BY DESCRICAO");
    if (v.isNull()) return;
    // The id is a watched field, so the row's handler deals with the weight; DESCRICAO holds the
    // quality's text and is just for display.
    Q_LoteAbatePreco->fieldByName("ID_QUALIDADE_CARCACA").setValue(v);
    Q_LoteAbatePreco->fieldByName("DESCRICAO")
        .setValue(base().scalar("SELECT DESCRICAO FROM KORVA_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA = :Q", {{"Q", v}}));
}

// Only checks and warns; it creates nothing. Received items are counted, not receipts, so a
// receipt without items does not block. That test comes first, so an order with both received
// cattle and a lot gets the first message. True means it has neither.
bool TF_OrdemCompraDetalhe::LancarLoteAbatePreco(double idOrdemCompra) {
    if (base()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_RECEBIMENTO_GADO I, KORVA_PEC.RECEBIMENTO_GADO R WHERE "
                    "R.ID_ORDEM_COMPRA_GADO = :O AND I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO",
                    {{"O", idOrdemCompra}})
            .toInt() > 0) {
        ui::showMessage("Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do programa "
                        "\"Altera Escala do Abate\"",
                        ui::MessageKind::Warning, "Atenção");
        return false;
    }
    if (base().scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", idOrdemCompra}}).toInt() > 0) {
        ui::showMessage("Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo lote, somente "
                        "será possível após o Recebimento do Gado, através do programa \"Altera Escala do Abate\"",
                        ui::MessageKind::Warning, "Atenção");
        return false;
    }
    return true;
}

void TF_OrdemCompraDetalhe::AtivaBotoesLote() {
    // The method can be called before criaEdicaoLotes has created the buttons.
    if (!btnCancelaLote) return;
    if (parametro(idOrdem(), "ATIVA_ALCADA_COMPRA").toInt() != 1) {
        btnCancelaLote->setVisible(false);
        btnRetornaLote->setVisible(false);
        return;
    }
    const bool temLote = idLoteAtual() != 0;
    // A lot can be cancelled or returned only while it has no penned heads and no price rows; a
    // closed price query counts as having none. One head in the pens is enough to disable both
    // buttons.
    const bool livre = temLote && Q_LoteAbate->fieldByName("QUANTIDADE").asFloat() == 0 &&
                       (!Q_LoteAbatePreco->active() || Q_LoteAbatePreco->isEmpty());
    btnCancelaLote->setEnabled(livre);
    btnRetornaLote->setEnabled(livre);
    // Situation 'A' shows the cancel button and 'C' the return button, so the two are never
    // visible together. Without a current lot the text is empty and both stay hidden.
    const QString situacao = temLote ? Q_LoteAbate->fieldByName("SITUACAO_LOTE_ABATE").asString() : QString();
    btnCancelaLote->setVisible(situacao == "A");
    btnRetornaLote->setVisible(situacao == "C");
}

namespace {
// The lot's situation and, for an order past pending and not cancelled, the day's purchase balance again,
// in one transaction.
void situacaoLote(TF_OrdemCompraDetalhe& j, const char* situacao) {
    // The id is read before the list is reopened, because it is needed afterwards to find the same
    // lot again.
    const double lote = j.idLoteAtual();
    const QString oc = colunaOrdem(j.idOrdem(), "SITUACAO").toString();
    db::Database* d = db::defaultDatabase();
    // Inside a transaction already open, the commit and rollback are left to whoever started it;
    // the exception is passed on either way.
    const bool propria = !d->inTransaction();
    if (propria) d->startTransaction();
    try {
        base().execute("UPDATE KORVA_PEC.LOTE_ABATE SET SITUACAO = :S WHERE ID_LOTE_ABATE = :L", {{"S", situacao}, {"L", lote}});
        // Runs after the update and in the same transaction, so the balance is reprocessed with
        // the lot's new situation and a failure here also undoes that change when the transaction
        // was started here.
        if (oc != "PE" && oc != "CA")
            base().execute("BEGIN KORVA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:E, :O); END;",
                           {{"E", j.ordem().fieldByName("Empresa").value()}, {"O", j.idOrdem()}});
        if (propria) d->commit();
    } catch (...) {
        if (propria && d->inTransaction()) d->rollback();
        throw;
    }
    // Keeps the grid still between reopening the list and returning to the lot. The guard object
    // enables the controls again even if the reopening throws.
    j.Q_LoteAbate->disableControls();
    struct Libera {
        db::Query* q;
        ~Libera() { q->enableControls(); }
    } libera{j.Q_LoteAbate};
    j.abreLotesAbate();
    j.Q_LoteAbate->locate("ID_LOTE_ABATE", lote);
    // The lot's situation has just changed, so the visible button has to swap between cancel and
    // return.
    j.AtivaBotoesLote();
}
}  // namespace

void TF_OrdemCompraDetalhe::btnCancelaLoteClick() {
    // An id of 0 means there is no current lot. Whether the lot may be cancelled is settled
    // earlier by AtivaBotoesLote, which enables the button; here only the confirmation is asked,
    // and an answer other than yes changes nothing.
    if (idLoteAtual() == 0) return;
    if (ui::ask("Confirma o cancelamento do Lote " + Q_LoteAbate->fieldByName("NUMERO_LOTE").asString() + "?") != ui::mrYes) return;
    situacaoLote(*this, "C");
}

void TF_OrdemCompraDetalhe::btnRetornaLoteClick() {
    if (idLoteAtual() == 0) return;
    if (ui::ask("Confirma o retono do Lote " + Q_LoteAbate->fieldByName("NUMERO_LOTE").asString() + "?") != ui::mrYes) return;
    // Returning a lot writes 'A', the same situation the list shows for a null one.
    situacaoLote(*this, "A");
}

void TF_OrdemCompraDetalhe::SpeedButton2Click() {
    // Comes before the weighing command and before the list is reopened, so both start after the
    // lot's pending work has been dealt with.
    gravaPendenciasLote();
    if (pesagem::geraPesagemCarcaca) pesagem::geraPesagemCarcaca(*this);
    // The current lot is read after the weighing command, so a change of row made there is
    // respected. Reopening loses the position, hence the locate and the explicit call that brings
    // the rest of the page in line with the row.
    const double lote = idLoteAtual();
    abreLotesAbate();
    Q_LoteAbate->locate("ID_LOTE_ABATE", lote);
    cxGrid2DBTableView1FocusedRecordChanged();
}

void TF_OrdemCompraDetalhe::SpeedButton4Click() {
    gravaPendenciasLote();
    // Once the order is released for settlement its weighings can no longer be reclassified here.
    // The message is followed by silentAbort, which has to leave the method, as the
    // reclassification comes right after this block.
    if (colunaOrdem(idOrdem(), "NVL(LIBERADO_PARA_ACERTO, 0)").toInt() == 1) {
        ui::showMessage("Atenção! Acerto liberado!", ui::MessageKind::Error);
        ui::silentAbort();
    }
    if (pesagem::reclassificaPesagens) pesagem::reclassificaPesagens(*this);
    // Only the price rows are read again, since the lot list itself keeps its position.
    abrePrecosLote();
}

void TF_OrdemCompraDetalhe::abreTabelaDesconto() {
    // The tab is offered where the purchase parameters control discounts; the rows are read either way for
    // the weighing module's commands.
    tabTabelaDesconto->setTabVisible(F_OrdemCompra && F_OrdemCompra->parametroCompra("CONTROLE_DESCONTO") == 1);
    // Closed first so that the new order number takes effect when the query opens again.
    Q_TabelaDesconto->close();
    Q_TabelaDesconto->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_TabelaDesconto->open();
}

void TF_OrdemCompraDetalhe::btnIncluirTabelaDescontoClick() {
    if (!btnIncluirTabelaDesconto->isEnabled()) return;
    // The same hook serves both buttons, and the word passed tells it which action to take. The
    // list is read again afterwards whether or not the hook is set.
    if (pesagem::tabelaDesconto) pesagem::tabelaDesconto(*this, "inclui");
    abreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::btnAlterarTabelaDescontoClick() {
    // Also stops the grid's double click while changes are disabled.
    if (!btnAlterarTabelaDesconto->isEnabled()) return;
    if (pesagem::tabelaDesconto) pesagem::tabelaDesconto(*this, "altera");
    abreTabelaDesconto();
}
