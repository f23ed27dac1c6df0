/*
 * Builds a shipping summary for a set of loads: units and kilograms per product, boxes apart from
 * pieces, with the part refused by customer rules, and optionally the same totals per product
 * line. One SQL generator serves four queries, each feeding its own sub-report through a pipeline,
 * and one layout routine draws those lists. Control runs through the beforePrint handlers: the
 * main detail band reopens the product queries, then its sub-reports print in the order they were
 * added. Totals are computed by the database and repeated on the rows, so bands and handlers read
 * them from whichever row is current.
 */
#include "logistics/freight/relatorio_resumo_expedicao.h"

#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/report/format.h"

TF_Relatorio_Resumo_Expedicao* F_Relatorio_Resumo_Expedicao = nullptr;

namespace {

// One pixel is 25.4 / 96, about 0.265 mm, so a 79 pixel header becomes about 20.9 mm.
constexpr double kPx = 25.4 / 96;  // the layout's sizes are screen pixels

// The weight of the boxes picked for the item.
const char* const kPesoLotes =
    "(SELECT NVL(SUM(L.PESO), 0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)";

// The boxes of a shipped item that the customer's rules for the box's product line refuse: older than the
// line's production limit before the day the box left the stock, or of a S.I.F. the customer refuses.
QString restricaoExpedida(const QString& valor) {
    return "(SELECT " + valor +
           " FROM KORVA_VEN.ITEM_PEDIDO_LOTE L\n"
           "   JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
           "   JOIN KORVA_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
           "   JOIN KORVA_VEN.LINHA_CLIENTE LC ON LC.SEQUENCIAL_LINHA = PL.SEQUENCIAL_LINHA AND LC.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
           "  WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
           "    AND ((NVL(LC.LIMITE_DATA_PRODUCAO, 0) > 0\n"
           "          AND LE.DATA_PRODUCAO < TRUNC(NVL(LE.DATA_MOVIMENTACAO_SAIDA, SYSDATE)) - LC.LIMITE_DATA_PRODUCAO)\n"
           "      OR INSTR(',' || SUBSTR(KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO(P.CODIGO_CLIENTE, LC.SEQUENCIAL_LINHA), 1, 250) || ',',\n"
           "               ',' || LE.CODIGO_SIF || ',') > 0))";
}

// For items not yet shipped, the refused units come from a working table keyed by order and
// product. SUM over no rows gives null, and NVL turns that into 0, so an item without restrictions
// adds nothing.
const char* const kRestricaoAlocada =
    "(SELECT NVL(SUM(T.QUANTIDADE_RESTRICAO), 0) FROM KORVA_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP T\n"
    "  WHERE T.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)";

// Produces one half of the union: items measured in units (peso false) or in weight (peso true).
// Both halves deliver units and kilograms under the same column names, whatever the item's own
// measure. The other flags have to be equal in both halves, since porLinha changes the number of
// columns.
QString ramo(bool porLinha, bool pecas, bool peso) {
    const QString lotes = kPesoLotes;
    QString quantidade, base;
    if (!peso) {
        quantidade = "CASE WHEN I.EXPEDIDO = 1 THEN I.QUANTIDADE_EXPEDIDO ELSE I.QUANTIDADE END";
        base = (pecas || porLinha) ? lotes
                                   : "CASE WHEN I.MODO_EMBARQUE = 'L' THEN " + lotes + " ELSE NVL(I.QUANTIDADE_PESO, 0) END";
        // Without a recorded weight, it is estimated from the quantity: 10 units at 2.5 kg net
        // give 25 kg. The expression for base appears twice because SQL cannot refer to a column
        // alias within the same SELECT list.
        base = "CASE WHEN (" + base + ") = 0 THEN NVL(" + quantidade + ", 0) * NVL(PR.PESO_LIQUIDO, 0) ELSE (" + base + ") END";
    } else {
        // Here QUANTIDADE holds kilograms, so units of an unshipped item are derived from the net
        // weight: 100 kg at 12.5 kg give 8 units, and 100 kg at 30 kg give 3.33. A shipped item
        // already has its units recorded.
        quantidade = "CASE WHEN I.EXPEDIDO = 1 THEN I.QUANTIDADE_EXPEDIDO\n"
                     "                 ELSE ROUND((I.QUANTIDADE/PR.PESO_LIQUIDO),2) END";
        // The picked boxes give the real weight; while none are picked, the ordered kilograms
        // stand in.
        base = "CASE WHEN " + lotes + " = 0 THEN I.QUANTIDADE ELSE " + lotes + " END";
    }
    QString sql = "SELECT " +
                  QString(porLinha ? "LI.CODIGO_LINHA, LI.DESCRICAO DESCRICAO_LINHA"
                                   : "PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO") +
                  ",\n       NVL(" + quantidade + ", 0) QUANTIDADE,\n       NVL(" + base + ", 0) PESO";
    // Shipped items are judged box by box, unshipped ones by the allocated units: 4 refused units
    // at 12.5 kg count as 50 kg. The line summary leaves these columns out, and so must everything
    // that reads it.
    if (!porLinha)
        // Restricted kilograms of unshipped items: the allocated units times the product's net weight.
        sql += ",\n       CASE WHEN I.EXPEDIDO = 1 THEN " + restricaoExpedida("COUNT(*)") + " ELSE " +
               kRestricaoAlocada + " END QTDE_UNIDADE_RESTRICAO,\n       CASE WHEN I.EXPEDIDO = 1 THEN " +
               restricaoExpedida("NVL(SUM(LE.PESO), 0)") + " ELSE ROUND(" + kRestricaoAlocada +
               " * NVL(PR.PESO_LIQUIDO, 0), 2) END QTDE_QUILOS_RESTRICAO";
    sql += "\n  FROM KORVA_VEN.ITEM_PEDIDO I\n"
           "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
           "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n";
    if (porLinha) sql += "  JOIN KORVA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA\n";
    // Orders without a sales team are open to every user; the others appear only to members of
    // their team. NVL is needed in the box test because null <> 'PC' is not true in SQL and would
    // drop products without a volume type. The FILTRO marker is a plain SQL comment until it is
    // replaced, so an unfilled query still runs, over all loads.
    sql += QString(" WHERE I.TIPO_UNIDADE_MEDIDA = '") + (peso ? "P" : "U") +
           "'\n"
           "   AND P.SITUACAO NOT IN ('E','C')\n"
           "   AND (P.ID_EQUIPE_VENDA IS NULL OR EXISTS (SELECT 1 FROM KORVA_VEN.EQUIPE_VENDA_USUARIO EU\n"
           "        WHERE EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA AND EU.USERNAME = TRIM(USER)))\n"
           "   " + (pecas ? "AND PR.ESPECIE_VOLUME = 'PC'" : "AND NVL(PR.ESPECIE_VOLUME, ' ') <> 'PC'") +
           "\n   /*FILTRO*/\n"
           "   AND I.ROTULO IS NULL /*ITENS NÃO CANCELADOS*/";
    return sql;
}

}  // namespace

// Groups both halves by product or by line. SUM(SUM(...)) OVER () adds up the grouped sums and
// puts the grand total on every row: products with 30 and 12 units both carry 42. The marker
// occurs twice in the result, once per half, so the load condition has to reach both places.
QString TF_Relatorio_Resumo_Expedicao::sqlResumo(bool porLinha, bool pecas) {
    const QString chave = porLinha ? "X.CODIGO_LINHA, X.DESCRICAO_LINHA" : "X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO";
    QString sql = "SELECT /*PRG #4630*/ " + chave +
                  ", SUM(X.QUANTIDADE) QUANTIDADE, SUM(X.PESO) PESO,\n"
                  "       SUM(SUM(X.QUANTIDADE)) OVER () QUANTIDADE_ACUMULADA, SUM(SUM(X.PESO)) OVER () PESO_ACUMULADO";
    if (!porLinha)
        sql += ",\n       SUM(X.QTDE_UNIDADE_RESTRICAO) QTDE_UNIDADE_RESTRICAO, SUM(X.QTDE_QUILOS_RESTRICAO) QTDE_QUILOS_RESTRICAO,\n"
               "       SUM(SUM(X.QTDE_UNIDADE_RESTRICAO)) OVER () QTDE_UNIDADE_RESTRICAO_ACUMUL,\n"
               "       SUM(SUM(X.QTDE_QUILOS_RESTRICAO)) OVER () QTDE_QUILOS_RESTRICAO_ACUMUL";
    sql += "\n  FROM (" + ramo(porLinha, pecas, false) + "\n        UNION ALL\n" + ramo(porLinha, pecas, true) +
           ") X\n GROUP BY " + chave + "\n ORDER BY " + (porLinha ? "X.DESCRICAO_LINHA" : "X.DESCRICAO_PRODUTO");
    return sql;
}

// Builds queries, pipelines and layout; nothing is opened here, so the caller can still change the
// SQL, the load list or imprimeLinhas before printing.
TF_Relatorio_Resumo_Expedicao::TF_Relatorio_Resumo_Expedicao() : QuickRep("QuickRep") {
    auto novaQuery = [](const char* nome, const QString& sql) {
        auto* q = new db::Query;
        q->objectName = nome;
        q->setSql(sql);
        return q;
    };
    Q_ProdutoCaixa = novaQuery("Q_ProdutoCaixa", sqlResumo(false, false));
    Q_ProdutoPeca = novaQuery("Q_ProdutoPeca", sqlResumo(false, true));
    Q_LinhaCaixa = novaQuery("Q_LinhaCaixa", sqlResumo(true, false));
    Q_LinhaPeca = novaQuery("Q_LinhaPeca", sqlResumo(true, true));
    // The pipelines have to exist before the calls to montaLista, which hands their raw pointers
    // to the sub-reports.
    pCaixa_ = std::make_unique<report::QueryPipeline>(Q_ProdutoCaixa, "ppProdutoCaixa");
    pPeca_ = std::make_unique<report::QueryPipeline>(Q_ProdutoPeca, "ppProdutoPeca");
    pLinhaCaixa_ = std::make_unique<report::QueryPipeline>(Q_LinhaCaixa, "ppLinhaCaixa");
    pLinhaPeca_ = std::make_unique<report::QueryPipeline>(Q_LinhaPeca, "ppLinhaPeca");

    QuickRep.documentTitle = "Resumo por Produto";
    report::Band& cab = QuickRep.pageHeader();
    cab.height = 20;
    cab.addImage("QRImage1", 10, 1, 40, 17);
    report::Element& tituloPagina = cab.addLabel("QRLabel1", 55, 6, 145, 8, "Resumo por Produto");
    tituloPagina.font.sizePt = 14;
    tituloPagina.font.bold = true;
    tituloPagina.align = report::Align::Right;
    cab.addLine("QRShape1", 10, 19, 190);
    // The company's logo, read once per report; one that cannot be read leaves the picture empty.
    QuickRep.beforePrint = [this](report::BandReport& rep) {
        if (logoCarregado_) return;
        logoCarregado_ = true;
        if (auto logo = LogotipoEmpresa()) rep.element("QRImage1").image = *logo;
    };

    report::Band& titulo = QuickRep.title();
    titulo.height = 12;
    titulo.addLabel("QRLabel2", 10, 2, 30, 5, "Romaneio (s)").font.bold = true;
    report::Element& memo = titulo.addMemo("QRMemo1", 40, 2, 160, 5, {});
    memo.stretch = true;
    memo.wordWrap = true;
    // A text already in the memo is kept; otherwise the load list is used. The space put after
    // each comma, turning 10,11,12 into 10, 11, 12, gives word wrap a place to break a long list.
    titulo.beforePrint = [this](report::Band& b) {
        report::Element& m = b.element("QRMemo1");
        if (m.text.isEmpty()) m.text = SubstituiTexto(clausula_in, ",", ", ");
    };

    // A thin band that only carries the sub-reports. Its handler runs before they print, so both
    // product lists and the grand total see freshly read rows.
    report::Band& detalhe = QuickRep.detail();
    detalhe.height = 3 * kPx;
    detalhe.beforePrint = [this](report::Band&) { reabreProdutos(); };
    montaLista(detalhe.addSubReport("srProdutoCaixa"), Q_ProdutoCaixa, false, false);
    montaLista(detalhe.addSubReport("srProdutoPeca"), Q_ProdutoPeca, false, true);

    // The grand total follows the pieces' footer, or the boxes' when there are no pieces.
    report::BandReport& total = detalhe.addSubReport("QRChildBand2");
    total.detail().height = 8;
    for (auto [nome, x, texto] : {std::tuple{"QRLabel40", 10.0, "Total:"}})
        total.detail().addLabel(nome, x, 1, 30, 5, texto).font.bold = true;
    // The positions 100, 125, 150 and 175 repeat the columns of montaLista, so the totals line up
    // under the lists; move them together.
    for (auto [nome, x] : {std::pair{"QRLblTotalQtde", 100.0}, {"QRLblTotalPeso", 125.0}, {"QRLblTotalQtdeRestricao", 150.0},
                           {"QRLblTotalPesoRestricao", 175.0}}) {
        report::Element& e = total.detail().addLabel(nome, x, 1, 24, 5, {});
        e.align = report::Align::Right;
        e.font.bold = true;
    }
    // The texts are set while printing because the queries are not open during construction. A
    // closed or empty query counts as 0, so with 42 boxes and no pieces the total reads 42.00. Any
    // current row will do, since each carries its list's total.
    total.detail().beforePrint = [this](report::Band& b) {
        auto soma = [](db::Query* q, const char* campo) {
            return q->active() && !q->isEmpty() ? q->fieldByName(campo).asFloat() : 0.0;
        };
        auto ambos = [&](const char* campo) { return soma(Q_ProdutoCaixa, campo) + soma(Q_ProdutoPeca, campo); };
        b.element("QRLblTotalQtde").text = report::displayText(ambos("QUANTIDADE_ACUMULADA"), "0.00");
        b.element("QRLblTotalPeso").text = report::displayText(ambos("PESO_ACUMULADO"), ",0.000");
        b.element("QRLblTotalQtdeRestricao").text = report::displayText(ambos("QTDE_UNIDADE_RESTRICAO_ACUMUL"), "0.00");
        b.element("QRLblTotalPesoRestricao").text = report::displayText(ambos("QTDE_QUILOS_RESTRICAO_ACUMUL"), ",0.000");
    };

    report::BandReport& linhas = detalhe.addSubReport("srLinhas");
    // Read at printing time, so the choice can be made after the report is created. Hiding this
    // sub-report also removes the nested lists and their total.
    linhas.beforePrint = [this](report::BandReport& s) { s.visible = imprimeLinhas; };
    linhas.detail().height = 10;
    linhas.detail().addLabel("QRLabel50", 10, 2, 120, 6, "Resumo por Linha de Produto").font.bold = true;
    montaLista(linhas.detail().addSubReport("srLinhaCaixa"), Q_LinhaCaixa, true, false);
    montaLista(linhas.detail().addSubReport("srLinhaPeca"), Q_LinhaPeca, true, true);
    report::BandReport& totalLinhas = linhas.detail().addSubReport("QRChildBand1");
    totalLinhas.detail().height = 8;
    totalLinhas.detail().addLabel("QRLabel60", 10, 1, 30, 5, "Total:").font.bold = true;
    totalLinhas.detail().addLabel("QRLblTotalLinhaQtde", 100, 1, 24, 5, {}).align = report::Align::Right;
    totalLinhas.detail().addLabel("QRLblTotalLinhaPeso", 125, 1, 24, 5, {}).align = report::Align::Right;
    // Same reading as in the grand total, limited to units and kilograms because the line queries
    // have no restriction columns.
    totalLinhas.detail().beforePrint = [this](report::Band& b) {
        auto soma = [](db::Query* q, const char* campo) {
            return q->active() && !q->isEmpty() ? q->fieldByName(campo).asFloat() : 0.0;
        };
        b.element("QRLblTotalLinhaQtde").text =
            report::displayText(soma(Q_LinhaCaixa, "QUANTIDADE_ACUMULADA") + soma(Q_LinhaPeca, "QUANTIDADE_ACUMULADA"), "0.00");
        b.element("QRLblTotalLinhaPeso").text =
            report::displayText(soma(Q_LinhaCaixa, "PESO_ACUMULADO") + soma(Q_LinhaPeca, "PESO_ACUMULADO"), ",0.000");
    };

    report::Band& rodape = QuickRep.pageFooter();
    rodape.height = 8;
    rodape.addLine("QRShape9", 10, 0.5, 190);
    rodape.addLabel("QRLabel4", 10, 2, 60, 4, "Korva ERP");
    rodape.addSysData("QRSysData1", 80, 2, 50, 4, report::SysVar::DateTime, "Emissão: ");
    rodape.addSysData("QRSysData2", 160, 2, 40, 4, report::SysVar::PageNumber, "Página: ");
}

// The queries belong to this class and are deleted here. The global pointer is reset only if it
// refers to this very object.
TF_Relatorio_Resumo_Expedicao::~TF_Relatorio_Resumo_Expedicao() {
    if (F_Relatorio_Resumo_Expedicao == this) F_Relatorio_Resumo_Expedicao = nullptr;
    for (db::Query* q : {Q_ProdutoCaixa, Q_ProdutoPeca, Q_LinhaCaixa, Q_LinhaPeca}) delete q;
}

// Runs on each printing, so the rows follow the current content of KORVA.CLAUSULA_IN. The SQL is
// changed while the query is closed; on a later run the marker is already gone and the replacement
// has no effect.
void TF_Relatorio_Resumo_Expedicao::reabreProdutos() {
    // The load condition is at the marker unless the caller already put it there.
    for (db::Query* q : {Q_ProdutoCaixa, Q_ProdutoPeca}) {
        q->close();
        SubstituiNaSQL(*q, "/*FILTRO*/", "AND P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
        q->open();
    }
}

// Lays out one list: captions, rows and footer. q has to be the query behind the pipeline that the
// two flags select, because the rows come from the pipeline while the handlers ask q whether there
// are any.
void TF_Relatorio_Resumo_Expedicao::montaLista(report::BandReport& sub, db::Query* q, bool porLinha, bool pecas) {
    report::QueryPipeline* pipe = porLinha ? (pecas ? pLinhaPeca_.get() : pLinhaCaixa_.get())
                                           : (pecas ? pPeca_.get() : pCaixa_.get());
    sub.pipeline = pipe;
    // The boxes' header keeps a thin band without captions when there are only pieces; the other lists
    // print nothing when empty.
    const bool cabecalhoFixo = !porLinha && !pecas;
    // Lets the box list run without rows, which is what gives its header handler the chance to
    // print the thin band.
    sub.printIfEmpty = cabecalhoFixo;
    report::Band& cab = sub.title();
    cab.height = 79 * kPx;
    // Also serves as the prefix of the element names, which keeps the box and piece captions
    // distinct, as in CaixaPeso and PeçaPeso.
    const QString tipo = pecas ? "Peça" : "Caixa";
    cab.addLabel(tipo + "Tipo", 10, 1, 30, 5, tipo).font.bold = true;
    if (porLinha) {
        cab.addLabel(tipo + "Linha", 30, 8, 60, 5, "Linha Produto");
        cab.addLabel(tipo + "Unidades", 100, 8, 24, 5, "Total (Unidades)");
        cab.addLabel(tipo + "Peso", 125, 8, 24, 5, "Total (Quilos)");
    } else {
        cab.addLabel(tipo + "Total", 100, 1, 49, 5, "TOTAL").align = report::Align::Center;
        cab.addLabel(tipo + "TotalRestricoes", 150, 1, 49, 5, "TOTAL RESTRIÇÕES").align = report::Align::Center;
        cab.addLabel(tipo + "Produto", 10, 8, 20, 5, "Produto");
        cab.addLabel(tipo + "Descricao", 30, 8, 60, 5, "Descrição");
        cab.addLabel(tipo + "Unidades", 100, 8, 24, 5, "Unidades");
        cab.addLabel(tipo + "Peso", 125, 8, 24, 5, "Peso");
        cab.addLabel(tipo + "UnidadesRestricao", 150, 8, 24, 5, "Unidades");
        cab.addLabel(tipo + "PesoRestricao", 175, 8, 24, 5, "Peso");
    }
    cab.addLine(tipo + "Regua", 10, 14, 190);
    // The captions are hidden along with the shrinking: with rows the header takes 79 pixels,
    // without them 5, about 1.3 mm, and captions placed as low as 8 mm would spill over what
    // follows. Both states are set on each run, so a header that was once thin recovers.
    if (cabecalhoFixo)
        cab.beforePrint = [q](report::Band& b) {
            const bool temLinhas = q->active() && !q->isEmpty();
            for (const auto& e : b.elements()) e->visible = temLinhas;
            b.height = (temLinhas ? 79 : 5) * kPx;
        };
    report::Band& d = sub.detail();
    d.height = 5;
    d.addDBText("QRDBText1", 10, 0.5, 20, 4, porLinha ? "CODIGO_LINHA" : "CODIGO_PRODUTO");
    d.addDBText("QRDBText2", 30, 0.5, 68, 4, porLinha ? "DESCRICAO_LINHA" : "DESCRICAO_PRODUTO");
    d.addDBText("QRDBText3", 100, 0.5, 24, 4, "QUANTIDADE").align = report::Align::Right;
    d.addDBText("QRDBText4", 125, 0.5, 24, 4, "PESO", ",0.000").align = report::Align::Right;
    // Only the product queries return these fields; binding them in a line list would ask for
    // columns its SQL lacks.
    if (!porLinha) {
        d.addDBText("QRDBText5", 150, 0.5, 24, 4, "QTDE_UNIDADE_RESTRICAO").align = report::Align::Right;
        d.addDBText("QRDBText6", 175, 0.5, 24, 4, "QTDE_QUILOS_RESTRICAO", ",0.000").align = report::Align::Right;
    }
    // The footer needs no adding up: it takes the accumulated fields from the current row, where
    // the database has already placed the total of the whole list.
    report::Band& rod = sub.summary();
    rod.height = 7;
    rod.addLabel(tipo + "TotalTitulo", 30, 1, 60, 5, pecas ? "Total Peças:" : "Total Caixas:").font.bold = true;
    rod.addDBText(tipo + "TotalQtde", 100, 1, 24, 5, "QUANTIDADE_ACUMULADA").align = report::Align::Right;
    rod.addDBText(tipo + "TotalPeso", 125, 1, 24, 5, "PESO_ACUMULADO", ",0.000").align = report::Align::Right;
    if (!porLinha) {
        rod.addDBText(tipo + "TotalQtdeRestricao", 150, 1, 24, 5, "QTDE_UNIDADE_RESTRICAO_ACUMUL").align = report::Align::Right;
        rod.addDBText(tipo + "TotalPesoRestricao", 175, 1, 24, 5, "QTDE_QUILOS_RESTRICAO_ACUMUL", ",0.000").align =
            report::Align::Right;
    }
    // The box list prints even when empty, so its footer has to hide itself, or a total line
    // without values would appear.
    rod.beforePrint = [q](report::Band& b) { b.visible = q->active() && !q->isEmpty(); };
}
