// The order's slaughter lots and their price lines: the page "Lotes Abate" of the order detail window,
// storing a price line (lock after the billing release, net weight, total, unit price from the items,
// price release, head-count cap, justification), the lot value with Funrural and bonuses, the price change
// after a second user's login and the release of a lot to billing with its undo.
#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "cattle/orders/colunas_grade.h"
#include "cattle/orders/consulta_janela.h"
#include "cattle/orders/liberacao_faturamento.h"
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/lote_abate_calculo.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/orders/ordem_compra_detalhe_justificativa.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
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

// Statements sent through this connection go straight to the database, beside the data sets, so
// they do not see values that are still being edited in a grid line.
db::Connection& base() { return db::defaultDatabase()->connection(); }

// What the lot page reads of the order and of its company's purchase parameters.
struct DadosOrdem {
    // A record left at these defaults stands for an order that was not found: carcass weight,
    // priced per arroba, every control off. A found order with a null PESO_MORTO is different,
    // because NVL turns it into 0 and so into live weight.
    double empresa = 0, idContratoMp = 0, proprietario = 0;
    bool pesoMorto = true, funruralLivre = false, participaBonus = false, arroba = true;
    int validarCota = 0, utilizaLiberacaoPreco = 0, utilizaContrato = 0, controleDesconto = 0, programaBonus = 0;
    int motivoReclassificacao = 0;
    QString metodoCota;
};

// Only "Peso Morto" 1 is a carcass-weight order; any other value, an empty one included, is live weight.
DadosOrdem dadosOrdem(double idOrdem) {
    // Each call queries the database again, so a parameter changed meanwhile takes effect at the
    // next use. The parameter table is joined with LEFT JOIN: a company without a row there still
    // gets its order back, with unit 'A' and the switches at 0.
    DadosOrdem d;
    const db::ResultSet rs = base().select(
        "SELECT O.CODIGO_EMPRESA, NVL(O.ID_CONTRATO_MP, 0), O.ID_ENTIDADE_PROPRIETARIO, NVL(O.PESO_MORTO, 0), "
        "NVL(O.FUNRURAL_LIVRE, 0), NVL(O.PARTICIPA_PROGRAMA_BONUS, 0), NVL(P.UNIDADE_COMPRA, 'A'), NVL(P.VALIDAR_COTA_OC, 0), "
        "NVL(P.UTILIZA_LIBERACAO_PRECO, 0), NVL(P.UTILIZA_CONTRATO_MP, 0), NVL(P.CONTROLE_DESCONTO, 0), NVL(P.PROGRAMA_BONUS, 0), "
        "P.VALIDAR_COTA_METODO, (SELECT NVL(MAX(UTILIZA_MOTIVO_RECLASSIFICACAO), 0) FROM KORVA_PEC.PARAMETROS X "
        " WHERE X.CODIGO_EMPRESA = O.CODIGO_EMPRESA) "
        "FROM KORVA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
        "WHERE O.ID_ORDEM_COMPRA_GADO = :O",
        {{"O", idOrdem}});
    // No row leaves the defaults of the struct, so callers need no check of their own for an
    // unknown order.
    if (rs.rows.isEmpty()) return d;
    const auto& r = rs.rows[0];
    d.empresa = r[0].toDouble();
    d.idContratoMp = r[1].toDouble();
    d.proprietario = r[2].toDouble();
    d.pesoMorto = r[3].toInt() == 1;
    d.funruralLivre = r[4].toInt() == 1;
    d.participaBonus = r[5].toInt() == 1;
    // Both 'A' and '@' mean a price per arroba, which makes the weight divisor 15 in
    // abrePrecosLote; any other unit gives divisor 1, a price per kilogram.
    d.arroba = r[6].toString() == "A" || r[6].toString() == "@";
    d.validarCota = r[7].toInt();
    d.utilizaLiberacaoPreco = r[8].toInt();
    d.utilizaContrato = r[9].toInt();
    d.controleDesconto = r[10].toInt();
    d.programaBonus = r[11].toInt();
    // This column has no NVL: a null method becomes an empty string, which simply fails the
    // comparison with "F" when a line is stored.
    d.metodoCota = r[12].toString();
    d.motivoReclassificacao = r[13].toInt();
    return d;
}

// A lot counts as released when either of the two dates is filled; null means it is not released.
// The answer comes from the database and not from the lot list, which may have been loaded before
// another user released the lot.
QVariant liberacaoLote(double idLote) {
    return base().scalar("SELECT NVL(DATA_LIBERACAO_FAT, DATA_LIBERACAO_FAT_WF) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                         {{"L", idLote}});
}

// Cancelled settlements are left out, and a null CANCELADO counts as not cancelled. A lot whose
// settlements were all cancelled can therefore be taken back from billing again.
bool loteEmAcerto(double idLote) {
    return base()
               .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = :L "
                       "AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0",
                       {{"L", idLote}})
               .toInt() > 0;
}

// Null and 0 give the same number, so a species going from null to 0 is no change for
// Q_LoteAbatePrecoBeforePost. Decimals are cut, not rounded: 7.9 gives 7.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }

// Q_LoteAbatePrecoAfterScroll unlocks these first on each line and may lock some of them again by
// its later rules, so the list is a starting point and not a promise that the cells are open.
const char* const kEditaveisSempre[] = {"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA", "QUANTIDADE_ACERTO", "VALOR_DESCONTO_FUNRURAL"};

}  // namespace

// Gives 0 when the lot list is closed or empty. The other methods use that 0 as "no lot", so it
// must not become a real lot's id.
double TF_OrdemCompraDetalhe::idLoteAtual() const {
    return Q_LoteAbate->active() && !Q_LoteAbate->isEmpty() ? Q_LoteAbate->fieldByName("ID_LOTE_ABATE").asFloat() : 0;
}

// Builds the page once and loads nothing; abreLotesAbate fills it. Q_LoteAbate must already exist,
// because the lot grid's data source is made from it here.
void TF_OrdemCompraDetalhe::criaPaginaLotesAbate() {
    TabSheetLotes = PageControl2->addPage("TabSheetLotes", "&Lotes Abate");
    // The lots and their prices are the page "Acerto"; the contract pages stand beside it.
    auto* raiz = new QVBoxLayout(TabSheetLotes);
    pgContratos = new ui::PageControl(TabSheetLotes, "pgContratos");
    raiz->addWidget(pgContratos, 1);
    TabSheetAcerto = pgContratos->addPage("TabSheetAcerto", "Acerto");
    auto* col = new QVBoxLayout(TabSheetAcerto);
    auto* barra = ui::addRow(col);
    SpeedButton1 = new ui::SpeedButton(TabSheetLotes, "SpeedButton1", "Preços", "Altera Preços do Lote ");
    b_LiberaFaturamento =
        new ui::SpeedButton(TabSheetLotes, "b_LiberaFaturamento", "Libera", "Libera Ordem de Compra para o Faturamento.");
    barra->addWidget(SpeedButton1);
    barra->addWidget(b_LiberaFaturamento);


    DS_LoteAbate = new db::DataSource(Q_LoteAbate);
    cxGrid2DBTableView1 = new ui::DBGrid(TabSheetLotes, "cxGrid2DBTableView1");
    cxGrid2DBTableView1->setDataSource(DS_LoteAbate);
    cxGrid2DBTableView1->setReadOnly(true);
    col->addWidget(cxGrid2DBTableView1, 1);
    // The price lines of one weight type at a time: carcasses ('M') or live weight ('V').
    PageControlPrecosLote = new ui::PageControl(TabSheetLotes, "PageControlPrecosLote");
    // The two tabs hold no controls of their own. They only choose between 'V' and 'M' for the one
    // price grid below, which is why the page control's height is cut down to its tab bar.
    TabSheetPesoMorto = PageControlPrecosLote->addPage("TabSheetPesoMorto", "Carcaças Abatidas");
    TabSheetPesoVivo = PageControlPrecosLote->addPage("TabSheetPesoVivo", "Peso Vivo");
    PageControlPrecosLote->setMaximumHeight(PageControlPrecosLote->tabBar()->sizeHint().height() + 2);
    col->addWidget(PageControlPrecosLote);

    // Worked example of the units: negotiated 300.00, typification discount 2 %, bonus 1.50 of
    // type 'V' give 300.00 - 6.00 + 1.50 = 295.50; any other bonus type is a percentage, so a
    // bonus of 1 gives 297.00. The negotiated unit is the contract base with its bonus and
    // qualification increase, or VALOR_UNITARIO_ORIGINAL when there is no contract. A line's TOTAL
    // is net weight times price over :DIVISOR: 250 kg at 300.00 per arroba make 250 * 300 / 15 =
    // 5000. The settlements' Funrural is used when it is not zero, otherwise the sum of the
    // lines'.
    Q_LoteAbatePreco = consultaDaJanela(
        this, "Q_LoteAbatePreco",
        // Three levels: the row with its contract base, the negotiated unit, then the calculated unit and the
        // lot's figures (totals, shares, the settlements' expenses, advance, Funrural, and the IRRF and CSLL taxed on the
        // settlements' notes other than complementary ones).
        "SELECT Y.*, Y.VALOR_NEGOCIADO - ROUND(NVL(Y.VALOR_NEGOCIADO, 0) * Y.DESCONTO / 100, 2) + ROUND(CASE WHEN Y.TIPO_BONUS = 'V' "
        " THEN NVL(Y.VALOR_BONUS, 0) ELSE NVL(Y.VALOR_NEGOCIADO, 0) * NVL(Y.VALOR_BONUS, 0) / 100 END, 2) UNITARIO_CALCULADO, "
        "ROUND(Y.TOTAL_LOTE, 2) TOTAL_GERAL, CASE WHEN Y.TOTAL_LOTE = 0 THEN 0 ELSE ROUND(Y.TOTAL_ESPECIE * 100 / Y.TOTAL_LOTE, 2) END "
        " PERCENTUAL_ESPECIE, CASE WHEN Y.TOTAL_LOTE = 0 THEN 0 ELSE ROUND(Y.TOTAL * 100 / Y.TOTAL_LOTE, 2) END PERCENTUAL_TOTAL, "
        "CASE WHEN Y.FUNRURAL <> 0 THEN Y.FUNRURAL ELSE Y.FUNRURAL_LINHAS END VALOR_FUNRURAL, ROUND(Y.TOTAL_LOTE, 2) - Y.DESPESAS - "
        " Y.VALOR_ADIANTAMENTO - CASE WHEN Y.FUNRURAL <> 0 THEN Y.FUNRURAL ELSE Y.FUNRURAL_LINHAS END - Y.VALOR_IRRF - Y.VALOR_CSLL "
        " VALOR_TOTAL_GERAL FROM (SELECT X.*, "
        "CASE WHEN NVL(X.ID_CONTRATO_MP, 0) > 0 THEN ROUND(X.VALOR_BASE + CASE WHEN X.TIPO_VALOR = 'V' THEN NVL(X.VALOR_BONUS_DESCONTO, 0) "
        " ELSE X.VALOR_BASE * NVL(X.VALOR_BONUS_DESCONTO, 0) / 100 END + CASE WHEN X.TP_ACRESCIMO_HABILITACAO = 'V' THEN "
        " NVL(X.ACRESCIMO_HABILITACAO, 0) ELSE X.VALOR_BASE * NVL(X.ACRESCIMO_HABILITACAO, 0) / 100 END, 2) ELSE X.VALOR_UNITARIO_ORIGINAL "
        " END VALOR_NEGOCIADO FROM ("
        "SELECT P.ID_LOTE_ABATE_PRECO, P.ID_LOTE_ABATE, P.ID_CLASSIFICACAO_PESAGEM, P.ID_TIPIFICACAO_GADO, P.ID_QUALIDADE_CARCACA, "
        "P.ID_ESPECIE_GADO, E.DESCRICAO \"ESPECIE PESAGEM\", C.DESCRICAO CLASSIFICACAO, SUBSTR(T.DESCRICAO, 1, 3) TIPIFICACAO, "
        "CASE WHEN NVL(O.ID_CONTRATO_MP, 0) > 0 THEN 0 WHEN C.TIPO_DESCONTO = 'P' THEN NVL(C.DESCONTO, 0) ELSE "
        " KORVA_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE(P.ID_CLASSIFICACAO_PESAGEM, O.CODIGO_INDICE, O.DATA_ABATE) END "
        " DESCONTO_CLASSIFICACAO, CASE WHEN C.TIPO_DESCONTO = 'P' THEN '%' ELSE NVL(IX.SIMBOLO, 'R$') END UNIDADE_DESCONTO, "
        "CASE WHEN P.TIPO_PESO = 'V' THEN 0 ELSE NVL(T.DESCONTO, 0) END DESCONTO, Q.DESCRICAO, IG.DESCRICAO DESC_IDADE, P.QUANTIDADE, P.PESO, P.RASTREADO, "
        "P.ESPECIE_PAUTA, P.ID_ESPECIE_GADO_NOTA, NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE) QUANTIDADE_ACERTO, "
        "NVL(P.DESCONTO, 0) \"DESCONTO EFETUADO\", P.VALOR_BONUS, P.TIPO_BONUS, P.PESO_LIQUIDO, NVL(P.DESCONTO_PESO, 0) DESCONTO_PESO, "
        "P.PERCENTUAL_APROVEITAMENTO, "
        "P.VALOR_UNITARIO, P.VALOR_UNITARIO_ORIGINAL, ROUND(NVL(P.PESO_LIQUIDO, 0) * NVL(P.VALOR_UNITARIO, 0) / :DIVISOR, 4) TOTAL, "
        "NVL(P.VALOR_DESCONTO_FUNRURAL, 0) VALOR_DESCONTO_FUNRURAL, CASE WHEN P.TIPO_PESO = 'V' THEN 'Vivo' ELSE 'Morto' END TIPO_PESO, "
        "P.ID_LOTE_ABATE_PRECO_CONDENACAO, P.JUSTIFICATIVA_ALTERACAO_VALOR, P.SITUACAO_APROVACAO, O.ID_CONTRATO_MP, "
        "P.VALOR_BONUS_DESCONTO, P.TIPO_VALOR, P.ACRESCIMO_HABILITACAO, P.TP_ACRESCIMO_HABILITACAO, "
        "NVL(O.VALOR_BASE_MACHO, 0) + NVL(O.VALOR_BASE_MACHO, 0) * NVL(O.PERCENTUAL_ACRESCIMO_FUNRURAL, 0) / 100 + CASE WHEN "
        " O.TIPO_AJUSTE_MACHO_PRAZO = 'V' THEN NVL(O.AJUSTE_MACHO_PRAZO, 0) ELSE NVL(O.VALOR_BASE_MACHO, 0) * NVL(O.AJUSTE_MACHO_PRAZO, 0) "
        " / 100 END VALOR_BASE, "
        "(SELECT NVL(SUM(NVL(Z.PESO_LIQUIDO, 0) * NVL(Z.VALOR_UNITARIO, 0) / :DIVISOR), 0) FROM KORVA_PEC.LOTE_ABATE_PRECO Z WHERE "
        " Z.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND NVL(Z.TIPO_PESO, 'M') = NVL(P.TIPO_PESO, 'M') AND Z.QUANTIDADE > 0) TOTAL_LOTE, "
        "(SELECT NVL(SUM(NVL(Z.PESO_LIQUIDO, 0) * NVL(Z.VALOR_UNITARIO, 0) / :DIVISOR), 0) FROM KORVA_PEC.LOTE_ABATE_PRECO Z WHERE "
        " Z.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND NVL(Z.TIPO_PESO, 'M') = NVL(P.TIPO_PESO, 'M') AND Z.QUANTIDADE > 0 AND "
        " Z.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO) TOTAL_ESPECIE, "
        "(SELECT NVL(SUM(Z.VALOR_DESCONTO_FUNRURAL), 0) FROM KORVA_PEC.LOTE_ABATE_PRECO Z WHERE Z.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND "
        " NVL(Z.TIPO_PESO, 'M') = NVL(P.TIPO_PESO, 'M') AND Z.QUANTIDADE > 0) FUNRURAL_LINHAS, "
        "(SELECT NVL(SUM(A.VALOR_DESPESAS), 0) FROM KORVA_PEC.ACERTO A WHERE NVL(A.CANCELADO, 0) = 0 AND A.ID_ACERTO IN (SELECT "
        " AL.ID_ACERTO FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = P.ID_LOTE_ABATE)) DESPESAS, "
        "(SELECT NVL(SUM(A.VALOR_ADIANTAMENTO), 0) FROM KORVA_PEC.ACERTO A WHERE NVL(A.CANCELADO, 0) = 0 AND A.ID_ACERTO IN (SELECT "
        " AL.ID_ACERTO FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = P.ID_LOTE_ABATE)) VALOR_ADIANTAMENTO, "
        "CASE WHEN NVL(O.FUNRURAL_LIVRE, 0) = 1 THEN 0 ELSE (SELECT NVL(SUM(A.VALOR_FUNRURAL), 0) FROM KORVA_PEC.ACERTO A WHERE "
        " NVL(A.CANCELADO, 0) = 0 AND A.ID_ACERTO IN (SELECT AL.ID_ACERTO FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = "
        " P.ID_LOTE_ABATE)) END FUNRURAL, "
        "(SELECT NVL(SUM(TE.VALOR_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE WHERE TE.TIPO_IMPOSTO = 5 AND "
        " TE.TIPO_TRIBUTACAO = 1 AND TE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL NF, "
        " KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND "
        " NVL(A.CANCELADO, 0) = 0 AND NF.ID_ACERTO = A.ID_ACERTO AND NVL(NF.TIPO_NOTA, ' ') <> 'C')) VALOR_IRRF, "
        "(SELECT NVL(SUM(TE.VALOR_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE WHERE TE.TIPO_IMPOSTO = 11 AND "
        " TE.TIPO_TRIBUTACAO = 1 AND TE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL NF, "
        " KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND "
        " NVL(A.CANCELADO, 0) = 0 AND NF.ID_ACERTO = A.ID_ACERTO AND NVL(NF.TIPO_NOTA, ' ') <> 'C')) VALOR_CSLL "
        "FROM KORVA_PEC.LOTE_ABATE_PRECO P JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
        "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO "
        "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
        "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO "
        "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA "
        "LEFT JOIN KORVA_PEC.IDADE_GADO IG ON IG.ID_IDADE_GADO = P.ID_IDADE_GADO "
        "LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = O.CODIGO_INDICE "
        "WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE AND NVL(P.TIPO_PESO, 'M') = :TIPO_PESO AND P.QUANTIDADE > 0) X) Y "
        "ORDER BY Y.TIPO_PESO, Y.ID_ESPECIE_GADO, Y.ID_LOTE_ABATE_PRECO");
    // The query joins and computes, so the row to write is named explicitly: one table, found by
    // the key's old value. There is a statement for changes only, none for inserting or deleting
    // price lines.
    UpdLoteAbatePreco = new db::UpdateSql(db::defaultDatabase());
    // Mind the two discounts: in the query the field DESCONTO is the typification's, while the
    // column DESCONTO of the price line appears as "DESCONTO EFETUADO". That is why the parameter
    // carries the quoted name; binding :DESCONTO would store the typification's discount in the
    // line.
    UpdLoteAbatePreco->modifySQL.setText(
        "UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = :QUANTIDADE, DESCONTO = :\"DESCONTO EFETUADO\", "
        "PESO_LIQUIDO = :PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA = :ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA = :ESPECIE_PAUTA, "
        "VALOR_UNITARIO = :VALOR_UNITARIO, QUANTIDADE_ACERTO = :QUANTIDADE_ACERTO, PESO = :PESO, "
        "VALOR_DESCONTO_FUNRURAL = NVL(:VALOR_DESCONTO_FUNRURAL, 0), PERCENTUAL_APROVEITAMENTO = :PERCENTUAL_APROVEITAMENTO, "
        "ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO, "
        "ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA, VALOR_UNITARIO_ORIGINAL = :VALOR_UNITARIO_ORIGINAL, "
        "JUSTIFICATIVA_ALTERACAO_VALOR = :JUSTIFICATIVA_ALTERACAO_VALOR WHERE ID_LOTE_ABATE_PRECO = :OLD_ID_LOTE_ABATE_PRECO");
    // With cached updates a post changes only the data set; the database gets the line when
    // Q_LoteAbatePrecoAfterPost applies it.
    Q_LoteAbatePreco->cachedUpdates = true;
    Q_LoteAbatePreco->updateObject = UpdLoteAbatePreco;
    DS_LoteAbatePreco = new db::DataSource(Q_LoteAbatePreco);
    cxGrid1DBBandedTableView1 = new ui::DBGrid(TabSheetLotes, "cxGrid1DBBandedTableView1");
    cxGrid1DBBandedTableView1->setDataSource(DS_LoteAbatePreco);
    // The weighing's columns under one title, the incoming note's under the other.
    col->addWidget(faixasGrade(*cxGrid1DBBandedTableView1, TabSheetLotes,
                               {{"Pesagem", "ESPECIE PESAGEM", "RASTREADO"},
                                {"Nota Fiscal de Entrada", "ESPECIE_PAUTA", "DESCONTO_PESO"}}));
    col->addWidget(cxGrid1DBBandedTableView1, 2);
    col->addWidget(somasGrade(*cxGrid1DBBandedTableView1, TabSheetLotes,
                              {{"PESO", "##,###,##0.00"}, {"PESO_LIQUIDO", "##,###,##0.00"}}));

    // QUANTIDADE adds the settlement heads, falling back on the weighed heads where none were
    // entered; QUANTIDADE_TOTAL adds the weighed heads alone. Lines of 10 and 12 weighed heads,
    // the second settled with 11, give 21 and 22. The storing rule compares the two sums. Lines
    // with null or zero weight are in neither.
    Q_TotalLoteAbatePreco = consultaDaJanela(
        this, "Q_TotalLoteAbatePreco",
        "SELECT NVL(SUM(NVL(QUANTIDADE_ACERTO, QUANTIDADE)), 0) QUANTIDADE, NVL(SUM(PESO), 0) PESO, "
        "NVL(SUM(QUANTIDADE), 0) QUANTIDADE_TOTAL FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE "
        "AND NVL(TIPO_PESO, 'M') = :TIPO_PESO AND NVL(PESO, 0) <> 0");

    auto* totais = ui::addRow(col);
    // Creates the title, then places it and the value label side by side. The value label is
    // passed in already built, because both go into the row in this order.
    auto rotulo = [&](const char* nome, const QString& texto, ui::Label* valor) {
        auto* l = new ui::Label(TabSheetLotes, nome);
        l->setCaption(texto);
        totais->addWidget(l);
        totais->addWidget(valor);
        return l;
    };
    DBCheckBox5 = new ui::DBCheckBox(TabSheetLotes, "DBCheckBox5", "Participa Programa Bônus");
    DBCheckBox5->valueChecked = "1";
    DBCheckBox5->valueUnchecked = "0";
    // Without the order window there is no data source to bind to, and the box stays unbound.
    if (F_OrdemCompra) DBCheckBox5->bind(F_OrdemCompra->DS_MainTable, "PARTICIPA_PROGRAMA_BONUS");
    totais->addWidget(DBCheckBox5);
    lblTotalGeral = new ui::Label(TabSheetLotes, "lblTotalGeral");
    Label75 = rotulo("Label75", "Valor Total", lblTotalGeral);
    lblDescricaoFunrural = new ui::Label(TabSheetLotes, "lblDescricaoFunrural");
    totais->addWidget(lblDescricaoFunrural);
    lblValorFunrural = new ui::Label(TabSheetLotes, "lblValorFunrural");
    lblINSS = rotulo("lblINSS", "INSS", lblValorFunrural);
    lblBonus = new ui::Label(TabSheetLotes, "lblBonus");
    lblTituloBonus = rotulo("lblTituloBonus", "Bônus", lblBonus);
    lblValorLiquido = new ui::Label(TabSheetLotes, "lblValorLiquido");
    lblTituloValorLiquido = rotulo("lblTituloValorLiquido", "Valor Líquido", lblValorLiquido);

    // The bar is handed on so that further buttons can join the same row; the stretch comes after
    // both calls and keeps all of them together on the left.
    criaImpressaoLotes(barra);
    criaEdicaoLotes(barra);
    barra->addStretch(1);
    criaPaginaContratos();
    criaPaginaNegociacao();
    criaPaginaMonitoramento();

    Q_LoteAbatePreco->beforeInsert = [](db::Query&) { ui::silentAbort(); };  // no price line is added by hand
    // The handlers are attached only after the controls above were created, because they write to
    // the labels, the buttons and the grid.
    Q_LoteAbatePreco->beforePost = [this](db::Query& q) { Q_LoteAbatePrecoBeforePost(q); };
    Q_LoteAbatePreco->afterPost = [this](db::Query& q) { Q_LoteAbatePrecoAfterPost(q); };
    Q_LoteAbatePreco->afterScroll = [this](db::Query& q) { Q_LoteAbatePrecoAfterScroll(q); };
    PageControlPrecosLote->onChange = [this](QObject*) { PageControlPrecosLoteChange(); };
    criaGravacaoLotes();
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    b_LiberaFaturamento->onClick = [this](QObject*) { b_LiberaFaturamentoClick(); };
    // The price lines follow the lot in focus. The lot is compared with the one the price query
    // was last opened for, so a data change on the same lot neither reloads the lines nor ends the
    // price-change login. A closed price query gives -1, which no lot equals, not even "no lot"
    // (0), so the first load takes place. During a release the handler stays quiet, as
    // b_LiberaFaturamentoClick reloads everything itself.
    DS_LoteAbate->onDataChange = [this](db::DataSource&, db::Field*) {
        if (!Q_LoteAbate->active() || vLiberandoFaturamento) return;
        const double lote = idLoteAtual();
        const double aberto = Q_LoteAbatePreco->active() ? Q_LoteAbatePreco->paramByName("ID_LOTE_ABATE").asFloat() : -1;
        if (lote != aberto) cxGrid2DBTableView1FocusedRecordChanged();
    };
}

// Loads or reloads the whole page for the current order: the lot list first, then the price lines
// of the lot in focus, then the discount, negotiation, monitoring and contract parts.
// b_LiberaFaturamentoClick uses it too, and must find its lot again afterwards because the list is
// reopened.
void TF_OrdemCompraDetalhe::abreLotesAbate() {
    // A price line still being edited is given up here, not stored. Whoever wants to keep it has
    // to settle it before calling.
    if (Q_LoteAbatePreco && Q_LoteAbatePreco->state() != db::DataSetState::Browse) Q_LoteAbatePreco->cancel();
    Q_LoteAbate->close();
    Q_LoteAbate->paramByName("ID_ORDEM_COMPRA").setAsFloat(idOrdem());
    Q_LoteAbate->open();
    // The lot list shows the lot as the yard knows it.
    mostraColunas(*cxGrid2DBTableView1, *Q_LoteAbate,
                  {{"NUMERO_LOTE", "Lote", 50}, {"CURRAL", "Curral", 60}, {"SEQUENCIA", "Seq.", 40}, {"DATA", "Data", 80},
                   {"DATA_INICIO", "Início", 80}, {"DATA_FIM", "Fim", 80}, {"ESPECIE", "Espécie", 154},
                   {"PECUARISTA", "Pecuarista", 180}, {"ASSESSOR", "Assessor", 180}, {"PROCEDENCIA", "Procedência", 150},
                   {"CIDADE", "Cidade", 120}, {"UF", "UF", 30}, {"PROPRIEDADE_RURAL", "Propriedade", 150},
                   {"QUANTIDADE", "Cabeças", 60}, {"SITUACAO_LOTE_GRID", "Situação", 70},
                   {"QUANTIDADE_PREVISTA", "Previstas", 70}, {"DATA_ENCERRAMENTO", "Encerramento", 90},
                   {"USUARIO_ENCERRAMENTO", "Encerrado por", 100}, {"DATA_LIBERACAO_FAT", "Liberação", 80},
                   {"OBSERVACOES_ACERTO", "Observações Acerto", 200}, {"HABILITADO_UE", "UE", 30},
                   {"quantidade_graxaria", "Graxaria", 60}, {"SITUACAO_LOTE_DESCRICAO", "Cancelado", 70}});
    // The shortcut is a setting of the order's company, so it is read again for each order. The
    // menu item may not exist.
    if (Visualizar1)
        Visualizar1->setShortCut(ui::textToShortCut(
            base().scalar("SELECT P.FUNCAO FROM KORVA_PEC.PARAMETROS P JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON "
                          "O.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE O.ID_ORDEM_COMPRA_GADO = :O",
                          {{"O", idOrdem()}})
                .toString()));
    // The Funrural labels decide the rate before the lot in focus is valued with it.
    mostraProgramaBonus();
    // Called directly because reopening the list on the same lot would look like no change to
    // DS_LoteAbate's handler, and the prices would stay as they were.
    cxGrid2DBTableView1FocusedRecordChanged();
    abreTabelaDesconto();
    abreLoteAbateNegociacao();
    abreMonitoramento();
    atualizaPrecosContratos();
    colunasLotes();
}

// Reopens the price lines of the lot in focus and rebuilds what hangs on them: formats, columns,
// pick lists, head-count cap, locks and lot value. It also runs without a lot, with id 0.
void TF_OrdemCompraDetalhe::abrePrecosLote() {
    const DadosOrdem d = dadosOrdem(idOrdem());
    // The lines shown are those of the page's weight type; the lot's head totals are the order's type.
    const QString tipoPagina = PageControlPrecosLote->activePage() == TabSheetPesoVivo ? "V" : "M";
    // The two types can differ. On a carcass order with the tab "Peso Vivo" in front, the grid
    // shows the 'V' lines while the heads below are still counted on the 'M' lines, as is the lot
    // value in calculaValorLote.
    const QString tipoPeso = d.pesoMorto ? "M" : "V";
    Q_LoteAbatePreco->close();
    Q_LoteAbatePreco->paramByName("ID_LOTE_ABATE").setAsFloat(idLoteAtual());
    Q_LoteAbatePreco->paramByName("TIPO_PESO").setAsString(tipoPagina);
    // An arroba is 15 kg and the weights are in kilograms: 300 kg at 310.00 per arroba are 300 *
    // 310 / 15 = 6200.00. At a price per kilogram the divisor 1 leaves the product as it is.
    Q_LoteAbatePreco->paramByName("DIVISOR").setAsFloat(d.arroba ? 15 : 1);
    Q_LoteAbatePreco->open();
    // The formats change only what is shown. The unit price is shown with six decimals and the
    // line total with four; the money and weight fields in the loop below get two.
    Q_LoteAbatePreco->fieldByName("QUANTIDADE").setDisplayFormat("##,###,##0.0");
    Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").setDisplayFormat("##,###,##0.000000");
    Q_LoteAbatePreco->fieldByName("TOTAL").setDisplayFormat("##,###,##0.0000");
    for (const char* c : {"PESO", "DESCONTO", "DESCONTO_CLASSIFICACAO", "PERCENTUAL_APROVEITAMENTO", "PESO_LIQUIDO", "DESCONTO EFETUADO",
                          "VALOR_DESCONTO_FUNRURAL", "VALOR_BONUS", "VALOR_NEGOCIADO", "UNITARIO_CALCULADO", "DESCONTO_PESO",
                          "TOTAL_GERAL", "DESPESAS", "VALOR_TOTAL_GERAL", "VALOR_BASE", "VALOR_BONUS_DESCONTO", "ACRESCIMO_HABILITACAO"})
        Q_LoteAbatePreco->fieldByName(c).setDisplayFormat("##,###,##0.00");
    // The price grid's columns, under their titles (a unit beside its value has none).
    mostraColunasNaOrdem(*cxGrid1DBBandedTableView1, *Q_LoteAbatePreco,
                  {{"ESPECIE PESAGEM", "Espécie"}, {"CLASSIFICACAO", "Clas.", 100}, {"DESCONTO_CLASSIFICACAO", "Desc"},
                   {"UNIDADE_DESCONTO", " ", 30}, {"TIPIFICACAO", "Tipif."}, {"DESCONTO", "Desc(%)"},
                   {"DESCRICAO", "Qualid"}, {"DESC_IDADE", "Idade"}, {"QUANTIDADE", "Qtde"}, {"PESO", "Peso Bruto", 80},
                   {"RASTREADO", "Ras."}, {"ESPECIE_PAUTA", "Espécie Pauta", 90}, {"ID_ESPECIE_GADO_NOTA", "Espécie Nota", 90},
                   {"QUANTIDADE_ACERTO", "Qtde"}, {"DESCONTO EFETUADO", "Desc(%)", 70}, {"VALOR_BONUS", "Bônus"},
                   {"UNIDADE_BONUS", " ", 30}, {"PESO_LIQUIDO", "Peso Líq.(Kg)", 90}, {"VALOR_BASE", "Valor Base", 80},
                   {"VALOR_BONUS_DESCONTO", "Bônus/Desconto", 100}, {"UNIDADE_BONUS_DESCONTO", " ", 30},
                   {"LINHA_ABATE", "Classificação", 90}, {"HABILITACAO", "Habilitação", 80},
                   {"ACRESCIMO_HABILITACAO", "Bônus"}, {"UNIDADE_ACRESCIMO_HABILITACAO", " ", 30},
                   {"VALOR_NEGOCIADO", "Unit. Negociado", 110}, {"UNITARIO_CALCULADO", "Unit. Calculado", 110},
                   {"VALOR_UNITARIO", "Unit. Ajustado", 110}, {"TOTAL", "Total", 96},
                   {"VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural", 84}, {"PERCENTUAL_ESPECIE", "% Esp."},
                   {"PERCENTUAL_TOTAL", "% Total"}, {"DESCONTO_PESO", "Desc(Kg)"}});
    // Both species are chosen by name from the list of species; the tax list's posts at once.
    QStringList especies, ids;
    // Names and ids are filled in the same pass and must stay in step: entry i of one list belongs
    // to entry i of the other. The id goes through qint64 so that 12.0 becomes "12".
    for (const auto& r : base().select("SELECT ID_ESPECIE_GADO, DESCRICAO FROM KORVA_PEC.ESPECIE_GADO ORDER BY DESCRICAO").rows) {
        ids << QString::number(qint64(r[0].toDouble()));
        especies << r[1].toString();
    }
    // The class, typification and quality are chosen with the buttons of their cells only: a description
    // typed into the cell would name no class and would never be stored, so the cells take no text.
    for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"})
        if (const int i = cxGrid1DBBandedTableView1->columnOfField(c); i >= 0) {
            // A negative column index means the grid has no such column, and the loop passes over
            // it.
            cxGrid1DBBandedTableView1->setColumnButton(i, ui::DBGrid::CellButton::Ellipsis);
            cxGrid1DBBandedTableView1->column(i).rowEditable = [](int) { return false; };
        }
    for (const char* c : {"ESPECIE_PAUTA", "ID_ESPECIE_GADO_NOTA"})
        if (const int i = cxGrid1DBBandedTableView1->columnOfField(c); i >= 0) {
            // The cell offers the species' names while the field keeps the matching id from
            // pickValues. It is aligned left because it shows a name, although the field holds a
            // number.
            ui::GridColumn& g = cxGrid1DBBandedTableView1->column(i);
            g.pickItems = especies;
            g.pickValues = ids;
            g.immediatePost = QString(c) == "ESPECIE_PAUTA";
            g.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    total_lote_abate_preco = 0;
    Q_TotalLoteAbatePreco->close();
    Q_TotalLoteAbatePreco->paramByName("ID_LOTE_ABATE").setAsFloat(idLoteAtual());
    Q_TotalLoteAbatePreco->paramByName("TIPO_PESO").setAsString(tipoPeso);
    Q_TotalLoteAbatePreco->open();
    // The weighed heads of the lot's lines, kept as the cap that Q_LoteAbatePrecoBeforePost holds
    // the settlement heads to.
    quantidade_inicial = Q_TotalLoteAbatePreco->fieldByName("QUANTIDADE_TOTAL").asFloat();
    // Everything is locked first, whatever was open before. Only then does the next step open
    // cells again, and only while the price-change login holds; swapped round, the lock would undo
    // it.
    bloqueiaColunasPrecoLote();
    colunasPrecosLote();
    if (login_alteracao_LoteAbatePreco) Q_LoteAbatePrecoAfterScroll(*Q_LoteAbatePreco);
    // Comes last and reads the stored lines itself, so the labels match the database and not the
    // grid.
    calculaValorLote();
}

// Runs when another lot comes into focus and after each reload. It loads the lot's prices and
// decides which actions are open, from four facts: whether there is a lot, whether it is settled,
// whether it is closed and whether it is released.
void TF_OrdemCompraDetalhe::cxGrid2DBTableView1FocusedRecordChanged() {
    // The login is good for one lot only. It is cleared before abrePrecosLote, which would
    // otherwise open the new lot's columns under the old login.
    login_alteracao_LoteAbatePreco = false;
    abrePrecosLote();
    const double lote = idLoteAtual();
    // The destructor runs AtivaBotoesLote on every way out below, the early returns included, so
    // that it acts after the buttons were set here.
    struct Fim {
        TF_OrdemCompraDetalhe* j;
        ~Fim() { j->AtivaBotoesLote(); }
    } fim{this};
    const bool semLote = lote == 0;
    if (semLote) {
        // Some of these buttons are made by other methods, hence the null check on each.
        for (ui::SpeedButton* b : {SpeedButton1, b_LiberaFaturamento, SpeedButton2, SpeedButton3, SpeedButton4})
            if (b) b->setEnabled(false);
        HabilitaValorComissao(false);
        return;
    }
    // The slaughter list of a lot prints whether or not its carcasses were weighed (without them it says
    // there is nothing to print); a lot in a closed settlement is only printed.
    if (SpeedButton3) SpeedButton3->setEnabled(true);
    if (SpeedButton5) SpeedButton5->setEnabled(true);
    if (chkReciboUnico) chkReciboUnico->setEnabled(true);
    // The list's own mark ends the matter early: a settled lot keeps only the buttons enabled
    // above, and neither prices, release nor commission can be touched.
    if (Q_LoteAbate->findField("EXISTE_ACERTO") && Q_LoteAbate->fieldByName("EXISTE_ACERTO").asInteger() == 1) {
        for (ui::SpeedButton* b : {SpeedButton1, b_LiberaFaturamento, SpeedButton2, SpeedButton4})
            if (b) b->setEnabled(false);
        HabilitaValorComissao(false);
        return;
    }
    if (SpeedButton2) SpeedButton2->setEnabled(true);
    if (SpeedButton4) SpeedButton4->setEnabled(true);
    const DadosOrdem d = dadosOrdem(idOrdem());
    const bool encerrado = !Q_LoteAbate->fieldByName("DATA_ENCERRAMENTO").isNull();
    // A carcass order has to wait until the lot is closed, as only DATA_ENCERRAMENTO opens the
    // prices and the release. A live-weight order does not depend on that date.
    if (encerrado || !d.pesoMorto) {
        if (liberacaoLote(lote).isNull()) {
            SpeedButton1->setEnabled(true);
            b_LiberaFaturamento->setEnabled(true);
            mostraBotaoLiberacao(true);
            // Read this flag as "the next click releases", not as "the lot is released": it is
            // true while the lot is not released and false when the click would undo the release.
            // b_LiberaFaturamentoClick picks its branch by it, so it must change together with the
            // button's picture.
            liberado_faturamento = true;
            liberaDadosNegociacao(true);
            HabilitaValorComissao(true);
        } else {
            SpeedButton1->setEnabled(false);
            // A settled lot cannot be taken back from billing here.
            const bool emAcerto = loteEmAcerto(lote);
            b_LiberaFaturamento->setEnabled(!emAcerto);
            if (!emAcerto) {
                mostraBotaoLiberacao(false);
                liberado_faturamento = false;
                liberaDadosNegociacao(false);
            }
            HabilitaValorComissao(false);
        }
    } else {
        // A carcass lot that is still open: neither its prices nor its release are available yet.
        SpeedButton1->setEnabled(false);
        b_LiberaFaturamento->setEnabled(false);
        HabilitaValorComissao(false);
    }
}

// Locks on two levels, each column and the grid as a whole. Opening a cell takes both: its column
// has to be unlocked and the grid's own read-only state lifted, as Q_LoteAbatePrecoAfterScroll
// does at its end.
void TF_OrdemCompraDetalhe::bloqueiaColunasPrecoLote() {
    ui::DBGrid* g = cxGrid1DBBandedTableView1;
    for (int i = 0; i < g->columnCount(); ++i) g->setColumnReadOnly(i, true);
    g->setReadOnly(true);
}

// Sets the locks anew for each line, since they depend on the line as well as on the order. Later
// calls of trava override earlier ones, so the rules go from the general to the special and their
// order matters.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterScroll(db::Query& q) {
    // Stored before the login is tested, because the head-count check needs the count the line had
    // before the edit, whoever stores it.
    quantidade_anterior = q.active() && !q.isEmpty() ? q.fieldByName("QUANTIDADE_ACERTO").asFloat() : 0;
    if (!login_alteracao_LoteAbatePreco || !q.active()) return;
    ui::DBGrid* g = cxGrid1DBBandedTableView1;
    // The grid's columns open or stay locked; the lines' fields stay writable for the storing rules.
    auto trava = [g](const char* campo, bool ro) {
        const int i = g->columnOfField(campo);
        if (i >= 0) g->setColumnReadOnly(i, ro);
    };
    const DadosOrdem d = dadosOrdem(idOrdem());
    const bool liberado = !liberacaoLote(idLoteAtual()).isNull();
    for (const char* c : kEditaveisSempre) trava(c, false);
    // On a released carcass lot the two species stay locked. Storing any line of a released lot is
    // refused in Q_LoteAbatePrecoBeforePost as well, whatever the cells allow.
    if (d.pesoMorto && liberado) {
        trava("ID_ESPECIE_GADO_NOTA", true);
        trava("ESPECIE_PAUTA", true);
    }
    trava("DESCONTO EFETUADO", d.controleDesconto != 0);
    // True when the quota check is 1 and neither the price release nor the contract is in use.
    const bool q1 = d.validarCota == 1 && d.utilizaLiberacaoPreco == 0 && d.utilizaContrato == 0;
    // On a carcass order the price always needs the permission worked out at login. On a
    // live-weight order it needs it only with q1 or a quota check of 2. With a quota check of 0
    // the price is open to whoever logged in, as long as discounts are not controlled.
    bool unitario;
    if (d.pesoMorto)
        unitario = permite_alterar_precos_lote;
    else
        unitario = (q1 || d.validarCota == 2) ? permite_alterar_precos_lote : d.controleDesconto == 0;
    trava("VALOR_UNITARIO", !unitario);
    // On live weight the class, typification, quality, heads and gross weight can be changed as
    // well, unless the line belongs to a condemnation. Such a line also loses its discount and
    // settlement heads, two cells the rules above may just have opened.
    if (!d.pesoMorto) {
        const bool condenacao = !q.isEmpty() && !q.fieldByName("ID_LOTE_ABATE_PRECO_CONDENACAO").isNull();
        for (const char* c : {"ID_CLASSIFICACAO_PESAGEM", "ID_TIPIFICACAO_GADO", "ID_QUALIDADE_CARCACA",
                              "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "PESO"})
            trava(c, condenacao);
        if (condenacao)
            for (const char* c : {"DESCONTO EFETUADO", "QUANTIDADE_ACERTO"}) trava(c, true);
    }
    // The total is worked out when the line is stored, so it is never typed.
    trava("TOTAL", true);
    cxGrid1DBBandedTableView1->setReadOnly(false);
}

// Opens the price lines for change after a login. The order of steps matters: settle pending
// edits, log in, work out the permission, then open the cells and put the line into edit.
void TF_OrdemCompraDetalhe::SpeedButton1Click() {
    // Covers a call that arrives while the button is off, such as on a released lot.
    if (!SpeedButton1->isEnabled()) return;
    // A live-weight order's prices are changed on its live-weight lines.
    if (TabSheetPesoVivo->tabVisible()) {
        PageControlPrecosLote->setActivePage(TabSheetPesoVivo);
        gravaPendenciasLote();
        PageControlPrecosLoteChange();
    }
    Q_LoteAbatePreco->checkBrowseMode();
    bool conectou;
    {
        // The block ends the login window's life before the work goes on; only its result is
        // carried out.
        TF_LoginOrdemCompra login(this);
        login.showModal();
        conectou = login.conectou == 1;
    }
    // A failed or abandoned login also takes away a permission granted earlier on this lot.
    if (!conectou) {
        login_alteracao_LoteAbatePreco = false;
        bloqueiaColunasPrecoLote();
        return;
    }
    // Set before Q_LoteAbatePrecoAfterScroll is called below, because that method returns early
    // without it and would open nothing.
    login_alteracao_LoteAbatePreco = true;
    const DadosOrdem d = dadosOrdem(idOrdem());
    // The unit price opens to the employee allowed to change lot prices, when discounts are not controlled.
    Q_Funcionario->close();
    Q_Funcionario->open();
    // No row, or a query without the field, counts as not allowed.
    const bool permite = Q_Funcionario->active() && !Q_Funcionario->isEmpty() &&
                         Q_Funcionario->findField("PERMITE_ALTERAR_PRECOS_LOTE") &&
                         Q_Funcionario->fieldByName("PERMITE_ALTERAR_PRECOS_LOTE").asInteger() == 1;
    const bool q1 = d.validarCota == 1 && d.utilizaLiberacaoPreco == 0 && d.utilizaContrato == 0;
    // The employee's permission alone is not enough. On a carcass order with a quota check of 1,
    // no price release and no contract, the price stays locked even for an employee whose mark is
    // 1; on a live-weight order with the same parameters it opens.
    permite_alterar_precos_lote = permite && d.controleDesconto == 0 && !(d.pesoMorto && q1);
    Q_LoteAbatePrecoAfterScroll(*Q_LoteAbatePreco);
    if (!Q_LoteAbatePreco->isEmpty()) Q_LoteAbatePreco->edit();
}

// Checks and completes a line before it is stored, in this order: lot not released, net weight and
// total, unit price from the items, price release, head count, justification. Each silentAbort
// stops the post, so nothing after it runs and Q_LoteAbatePrecoAfterPost does not write the line.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforePost(db::Query& q) {
    const double lote = idLoteAtual();
    if (!liberacaoLote(lote).isNull()) {
        ui::showMessage("Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o Faturamento. Por "
                        "favor, verifique.",
                        ui::MessageKind::Error);
        // The edit is thrown away here, as nothing the user could correct would make it storable.
        // The refusals further down leave the line in edit, so the value can be put right.
        q.cancel();
        ui::silentAbort();
    }
    const DadosOrdem d = dadosOrdem(idOrdem());
    auto valor = [&q](const char* c) { return q.fieldByName(c).asFloat(); };
    // Only live weight derives its net weight here; a carcass line keeps the one it has. It must
    // come before the total, which is worked out from it.
    if (!d.pesoMorto)
        q.fieldByName("PESO_LIQUIDO")
            .setAsFloat(lotes::pesoLiquidoVivo(valor("PESO"), valor("DESCONTO EFETUADO"), valor("PERCENTUAL_APROVEITAMENTO"),
                                               valor("DESCONTO_PESO")));
    const double total = lotes::totalLinha(valor("PESO_LIQUIDO"), valor("VALOR_UNITARIO"), d.arroba);
    q.fieldByName("TOTAL").setAsFloat(total);
    total_lote_abate_preco += total;
    // Read afresh so that the head check below starts from the stored sums, in which this line
    // still counts with its old heads.
    Q_TotalLoteAbatePreco->close();
    Q_TotalLoteAbatePreco->open();

    // Net weight and total are set by now. An unchanged line, or a company with a quota check of
    // 2, skips everything below: price lookup, release mark, head cap and justification.
    if (!q.modified() || d.validarCota == 2) return;
    // Unit price from the order's items when the note or price-list species changes.
    if (d.idContratoMp <= 0) {
        const int nota = inteiro(q.fieldByName("ID_ESPECIE_GADO_NOTA").value());
        const int notaAntes = inteiro(q.fieldByName("ID_ESPECIE_GADO_NOTA").oldValue());
        const int pauta = inteiro(q.fieldByName("ESPECIE_PAUTA").value());
        const int pautaAntes = inteiro(q.fieldByName("ESPECIE_PAUTA").oldValue());
        // The note species goes first and the price-list species serves only when the former is
        // null or 0. With note 4 and price list 7 the item of species 4 is looked up.
        const int especie = nota != 0 ? nota : pauta;
        if (nota != notaAntes || pauta != pautaAntes) {
            // With several items of the species the highest price is taken: 300 and 310 give 310.
            // MAX over no items gives null, and the line then keeps its prices.
            const QVariant preco = base().scalar(
                "SELECT MAX(VALOR_ARROBA) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O AND ID_ESPECIE_GADO = :E",
                {{"O", idOrdem()}, {"E", especie}});
            if (!preco.isNull()) {
                // This stored price is the base of the negotiated unit at the next load for an
                // order without a contract.
                q.fieldByName("VALOR_UNITARIO_ORIGINAL").setAsFloat(preco.toDouble());
                const double calculado =
                    lotes::unitarioCalculado(preco.toDouble(), valor("DESCONTO"), valor("VALOR_BONUS"), q.fieldByName("TIPO_BONUS").asString());
                q.fieldByName("UNITARIO_CALCULADO").setAsFloat(calculado);
                // Fills an empty price only, and only when the note species changed. A price
                // already entered stays, even if the new species costs something else.
                if (nota != notaAntes && valor("VALOR_UNITARIO") == 0) q.fieldByName("VALOR_UNITARIO").setAsFloat(calculado);
            }
        }
    }
    // A price above the calculated one waits for its release.
    if ((d.validarCota == 1 && (d.utilizaLiberacaoPreco == 1 || d.metodoCota == "F")) || d.utilizaContrato > 0) {
        const bool liberada = base()
                                  .scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_PRECO_LIBERADO WHERE ID_LOTE_ABATE_PRECO = :P",
                                          {{"P", q.fieldByName("ID_LOTE_ABATE_PRECO").value()}})
                                  .toInt() > 0;
        // The mark goes on all items of the order, not only on those of this line's species. It
        // does not by itself refuse the line. With 295.50 calculated, a price of 296.00 sets it
        // and 295.50 does not.
        if (valor("UNITARIO_CALCULADO") < valor("VALOR_UNITARIO") && !liberada)
            base().execute("UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = 'A' WHERE ID_ORDEM_COMPRA_GADO = :O",
                           {{"O", idOrdem()}});
    }
    // The settlement heads of the lot's lines never exceed the weighed heads.
    const double armazenado = Q_TotalLoteAbatePreco->fieldByName("QUANTIDADE").asFloat();
    // The old heads of this line come out of the stored sum and the new ones go in. With 21
    // stored, 10 of them from this line, and a cap of 22, entering 12 gives 23 and is refused,
    // while 11 gives 22 and passes.
    if (armazenado - quantidade_anterior + valor("QUANTIDADE_ACERTO") > quantidade_inicial) {
        ui::showMessage("Quantidade maior que a permitida! ", ui::MessageKind::Warning);
        cxGrid1DBBandedTableView1->setFocus();
        ui::silentAbort();
    }
    // Null is compared apart from the number, so a first price on a line without one counts as a
    // change even when it is 0. A price filled in above from the items counts too.
    const QVariant unitarioAntes = q.fieldByName("VALOR_UNITARIO").oldValue();
    const bool unitarioMudou = unitarioAntes.isNull() != q.fieldByName("VALOR_UNITARIO").isNull() ||
                               (!unitarioAntes.isNull() && unitarioAntes.toDouble() != valor("VALOR_UNITARIO"));
    // A contract order asks for the reason at either weight type; without a contract only a
    // carcass order does, and only if the company's reclassification parameter is 1.
    if ((d.idContratoMp > 0 || (d.pesoMorto && d.motivoReclassificacao == 1)) && unitarioMudou) {
        // The window gets the line's id, so the reason belongs to this one line. Any result other
        // than mrOk keeps the line from being stored.
        TF_OrdemCompraDetalheJustificativa dlg(this, q.fieldByName("ID_LOTE_ABATE_PRECO").asFloat());
        if (dlg.showModal() != ui::mrOk) {
            ui::showMessage("Para alterar o Valor unitário, é necessário informar a Justificativa! ", ui::MessageKind::Error);
            ui::silentAbort();
        }
    }
}

// The write comes first because the two steps after it, the head sums and the lot value, are read
// from the database and would otherwise miss the line just posted.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterPost(db::Query& q) {
    // The line is written to the database at once, not only kept in the data set's cache.
    q.applyUpdates();
    q.commitUpdates();
    // The line may be edited again without leaving it, and then no scroll refreshes this count.
    // After going from 10 to 8 heads, the next check has to take out 8, not 10.
    quantidade_anterior = q.fieldByName("QUANTIDADE_ACERTO").asFloat();
    Q_TotalLoteAbatePreco->close();
    Q_TotalLoteAbatePreco->open();
    calculaValorLote();
}

// Works out the figures under the grid from the stored lines of the order's weight type, whichever
// tab is in front. The sums are done by lotes::valorLote; this method collects its input, keeps
// the results in members and shows them.
void TF_OrdemCompraDetalhe::calculaValorLote() {
    const DadosOrdem d = dadosOrdem(idOrdem());
    const double lote = idLoteAtual();
    QList<lotes::LinhaValor> linhas;
    const db::ResultSet rs = base().select(
        "SELECT NVL(PESO_LIQUIDO, 0), NVL(VALOR_UNITARIO, 0) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L "
        "AND NVL(TIPO_PESO, 'M') = :T",
        {{"L", lote}, {"T", d.pesoMorto ? "M" : "V"}});
    for (const auto& r : rs.rows) linhas.append({r[0].toDouble(), r[1].toDouble()});
    lotes::ParametrosValorLote p;
    p.arroba = d.arroba;
    // The rate is a member that must be set before this runs, which is why abreLotesAbate calls
    // mostraProgramaBonus first.
    p.aliquotaFunrural = v_aliquota_funrural;
    p.funruralLivre = d.funruralLivre;
    p.programaBonus = d.programaBonus == 1;
    p.participaProgramaBonus = d.participaBonus;
    // The EU bonus follows the property the lot's cattle came from, not the lot's own EU mark.
    p.propriedadeHabilitadoUe = lote != 0 && Q_LoteAbate->fieldByName("PROPRIEDADE_HABILITADO_UE").asInteger() == 1;
    // The fidelity bonus is kept per order by the bonus window.
    p.percBonusFidelidade = base()
                                .scalar("SELECT NVL(SUM(BONUS_FIDELIDADE), 0) FROM KORVA_PEC.BONUS_PECUARISTA WHERE "
                                        "ID_ORDEM_COMPRA_GADO = :O",
                                        {{"O", idOrdem()}})
                                .toDouble();
    // The bonuses kept per lot are read as two figures, the EU one and the quality one. Quality
    // adds weight, finish and age, with null as 0: 1.0, 0.5 and null give 1.5. Without rows both
    // are 0.
    const db::ResultSet b = base().select(
        "SELECT NVL(SUM(BONUS_UE), 0), NVL(SUM(NVL(BONUS_PESO, 0) + NVL(BONUS_ACABAMENTO, 0) + NVL(BONUS_IDADE, 0)), 0) "
        "FROM KORVA_PEC.BONUS_PECUARISTA_LOTE WHERE ID_LOTE_ABATE = :L",
        {{"L", lote}});
    if (!b.rows.isEmpty()) {
        p.percBonusUe = b.rows[0][0].toDouble();
        p.percBonusQualidade = b.rows[0][1].toDouble();
    }
    const lotes::ValorLote v = lotes::valorLote(linhas, p);
    lote_total_geral = v.totalGeral;
    lote_valor_funrural = v.valorFunrural;
    // Three bonuses are worked out separately but kept and shown as one sum.
    lote_bonus = v.bonusFidelidade + v.bonusUe + v.bonusQualidade;
    lote_valor_liquido = v.valorLiquido;
    lblTotalGeral->setCaption(db::formatFloat("##,###,##0.00", v.totalGeral));
    lblValorFunrural->setCaption(db::formatFloat("##,###,##0.000", v.valorFunrural));
    lblBonus->setCaption(db::formatFloat("##,###,##0.00", lote_bonus));
    lblValorLiquido->setCaption(db::formatFloat("##,###,##0.00", v.valorLiquido));
}

// Releases the lot in focus to billing or takes the release back, depending on
// liberado_faturamento. Either way it ends by reloading the page and returning to the same lot. A
// refusal or an answer other than yes leaves before anything is released or undone.
void TF_OrdemCompraDetalhe::b_LiberaFaturamentoClick() {
    // Keeps DS_LoteAbate's handler from reloading the prices, and so resetting the flag that
    // chooses the branch, while the click is at work.
    vLiberandoFaturamento = true;
    // Clears the flag on every way out, including the refusals and an exception; left set, the
    // prices would no longer follow the lot in focus.
    struct Fim {
        TF_OrdemCompraDetalhe* j;
        ~Fim() {
            j->vLiberandoFaturamento = false;
            // The reception link follows the lots' release whatever the click did.
            try {
                // An exception leaving a destructor would end the program, so it is swallowed
                // here.
                j->habilitaVinculoRecebimento(false);
            } catch (...) {
            }
        }
    } fim{this};
    Q_LoteAbatePreco->checkBrowseMode();
    db::Query& o = ordem();
    // An order being edited is saved first, because the checks below read the database. It goes
    // back into edit only if Grava left it in browse state.
    if (o.state() == db::DataSetState::Edit) {
        Grava();
        if (o.state() == db::DataSetState::Browse) o.edit();
    }
    const double lote = idLoteAtual();
    if (lote == 0) return;
    const double loteId = lote;
    // True means the lot is still to be released; see where
    // cxGrid2DBTableView1FocusedRecordChanged sets it.
    if (liberado_faturamento) {
        const DadosOrdem d = dadosOrdem(idOrdem());
        lotes::PedidoLiberacao p;
        p.idOrdem = idOrdem();
        p.idLote = lote;
        p.empresa = d.empresa;
        p.pesoMorto = d.pesoMorto;
        p.idContratoMp = d.idContratoMp;
        p.liberadoParaAcerto = base()
                                   .scalar("SELECT NVL(LIBERADO_PARA_ACERTO, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
                                           "ID_ORDEM_COMPRA_GADO = :O",
                                           {{"O", idOrdem()}})
                                   .toInt() != 0;
        // The commission counts as visible only if its control exists and is not hidden. When the
        // order's query has no commission field at all, it counts as informed.
        p.comissaoVisivel = DBE_Comissao && !DBE_Comissao->isHidden();
        p.comissaoInformada = !o.findField("VALOR_COMISSAO") || !o.fieldByName("VALOR_COMISSAO").isNull();
        // An empty text means no objection. One set of checks runs before the question and a
        // second one after the yes, and each of them can still stop the release.
        QString recusa = lotes::recusaAntesDaConfirmacao(base(), p);
        if (!recusa.isEmpty()) {
            ui::showMessage(recusa, ui::MessageKind::Warning, "Atenção");
            return;
        }
        if (ui::ask("Deseja liberar a ordem de compra para o faturamento?") != ui::mrYes) return;
        recusa = lotes::recusaAposConfirmacao(base(), p);
        if (!recusa.isEmpty()) {
            ui::showMessage(recusa, ui::MessageKind::Warning, "Atenção");
            return;
        }
        lotes::liberarFaturamento(base(), lote);
        // From here the lot's lines may not be changed, so the login ends and the columns close.
        login_alteracao_LoteAbatePreco = false;
        bloqueiaColunasPrecoLote();
        SpeedButton1->setEnabled(false);
        mostraBotaoLiberacao(false);
        liberado_faturamento = false;
        liberaDadosNegociacao(false);
        HabilitaValorComissao(false);
    } else {
        // The undo is offered only through a button that stays disabled while the lot is in a
        // settlement that is not cancelled.
        if (ui::ask("Deseja desfazer a liberação da ordem de compra para o faturamento?") != ui::mrYes) return;
        lotes::desfazerLiberacaoFaturamento(base(), lote);
        SpeedButton1->setEnabled(true);
        mostraBotaoLiberacao(true);
        liberado_faturamento = true;
        liberaDadosNegociacao(true);
        HabilitaValorComissao(true);
    }
    // Cleared before the reload, and not only by the destructor, so that the lot list's handler
    // works again while the focus moves.
    vLiberandoFaturamento = false;
    abreLotesAbate();
    // The reopened list does not keep its place, so the lot is looked up again by the id saved at
    // the start.
    Q_LoteAbate->locate("ID_LOTE_ABATE", loteId);
    // Runs even if the price lines already belong to this lot, as the buttons have to be set again
    // from the release state now in the database.
    cxGrid2DBTableView1FocusedRecordChanged();
}

// The release button tells the next action: releasing (forward picture) or undoing the release (back picture).
void TF_OrdemCompraDetalhe::mostraBotaoLiberacao(bool libera) {
    b_LiberaFaturamento->setHint(libera ? "Libera Ordem de Compra para o Faturamento."
                                        : "Desfaz Liberação da Ordem de Compra para o Faturamento.");
    // The pictures come from the order window when it exists, otherwise from the application
    // style's standard arrows.
    QStyle* estilo = QApplication::style();
    if (libera)
        b_LiberaFaturamento->setGlyph(F_OrdemCompra ? F_OrdemCompra->ImageAvanca : estilo->standardIcon(QStyle::SP_ArrowForward));
    else
        b_LiberaFaturamento->setGlyph(F_OrdemCompra ? F_OrdemCompra->ImageRetorna : estilo->standardIcon(QStyle::SP_ArrowBack));
}
