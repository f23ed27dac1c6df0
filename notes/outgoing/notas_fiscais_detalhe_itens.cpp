// The item lists of the outgoing note detail: which list the note's origin shows, the queries with the
// columns the lists and the item editors read, their update statements, the rules run when an item is
// posted, and the opening of the item editors.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/outgoing/notas_fiscais.h"
#include "notes/outgoing/notas_fiscais_detalhe.h"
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

// An item list's column: its field, its title and a width that reads the title and the values it shows.
struct ColunaItens {
    const char* campo;
    const char* titulo;
    int largura = 80;
};

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The columns of a table as the database gives them (read once per table).
QStringList colunasTabela(const QString& tabela) {
    static QHash<QString, QStringList> lidas;
    auto it = lidas.find(tabela);
    if (it != lidas.end()) return *it;
    db::Query q(db::defaultDatabase());
    q.setSql("SELECT * FROM " + tabela + " WHERE 1 = 0");
    q.open();
    QStringList l;
    for (int i = 0; i < q.fieldCount(); ++i) l << q.field(i).fieldName().toUpper();
    q.close();
    return lidas[tabela] = l;
}

// "A.col" for each column of the table, or the expression given for it.
QString selecao(const QString& alias, const QStringList& colunas, const QHash<QString, QString>& trocas) {
    QStringList l;
    for (const QString& c : colunas) l << (trocas.contains(c) ? trocas[c] + " AS " + c : alias + "." + c);
    return "       " + l.join(",\n       ");
}

// "UPDATE tabela SET c = :c, ..." over the columns, with the value expressions given, by the key.
QString alteracao(const QString& tabela, const QStringList& colunas, const QString& chave,
                  const QHash<QString, QString>& valores, const QStringList& fora = {}) {
    QStringList pares;
    for (const QString& c : colunas) {
        if (c == chave || fora.contains(c)) continue;
        pares << c + " = " + valores.value(c, ":" + c);
    }
    return "UPDATE " + tabela + " SET " + pares.join(",\n ") + "\n WHERE " + chave + " = :OLD_" + chave;
}

// Where the goods go and to whom, for the item's IBS/CBS: the note's delivery place when it has one (its
// state and city), else the customer's; the customer's default activity (CNAE) and entity.
const QString kLocalEntrega =
    "  LEFT JOIN KORVA_FIN.V_LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = N.SEQUENCIAL_LOCAL_ENTREGA\n"
    "        AND LE.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n";
const QString kDestinoCliente =
    "CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.UF ELSE CL.UF END AS UF_CLIENTE,\n"
    "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN NVL(LE.CODIGO_CIDADE, CL.CODIGO_CIDADE)\n"
    "            ELSE CL.CODIGO_CIDADE END AS ID_CIDADE,\n"
    "       (SELECT MIN(CN.ID_CNAE) FROM KORVA_VEN.CNAE_CLIENTE CN\n"
    "         WHERE CN.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND CN.PADRAO = 1) AS ID_CNAE, CL.ID_ENTIDADE";

// The NCM the note's NF-e gave the item, for an item that keeps none of its own.
QString ncmItemNfe(const QString& notaFiscal, const QString& item) {
    return QString("(SELECT MIN(IT.NCM) FROM KORVA_NFE.ITEM_NOTA IT WHERE IT.ID_NOTA_FISCAL = %1 AND IT.ID_ITEM_ORIGEM = %2)")
        .arg(notaFiscal, item);
}

// The names of an item's situations (ICMS, IPI, PIS, COFINS) and of its revenue nature, for the item
// editors to show beside the codes, and the revenue nature's code where the item does not keep it. An item
// table that has a column of the same name (the editors save what they show) lists the looked-up value, or
// its own code where it keeps one.
const QList<std::pair<QString, QString>>& descricoes() {
    static const QList<std::pair<QString, QString>> l = {
        {"DESCRICAO_SITUACAO_TRIBUTARIA",
         "(SELECT MIN(ST.DESCRICAO) FROM KORVA_FIS.SITUACAO_TRIBUTARIA ST\n"
         "         WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = %1.SITUACAO_TRIBUTARIA_ICMS)"},
        {"DESCRICAO_SITUACAO_IPI",
         "(SELECT MIN(SI.DESCRICAO) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI\n"
         "         WHERE SI.CODIGO_SITUACAO_IPI = %1.SITUACAO_TRIBUTARIA_IPI)"},
        {"DESCRICAO_SITUACAO_PIS",
         "(SELECT MIN(SP.DESCRICAO) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP\n"
         "         WHERE SP.CODIGO_SITUACAO = %1.SITUACAO_TRIBUTARIA_PIS AND NVL(SP.OPERACAO, 'S') = 'S')"},
        {"DESCRICAO_SITUACAO_COFINS",
         "(SELECT MIN(SC.DESCRICAO) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC\n"
         "         WHERE SC.CODIGO_SITUACAO = %1.SITUACAO_TRIBUTARIA_COFINS AND NVL(SC.OPERACAO, 'S') = 'S')"},
        {"DESCRICAO_NATUREZA_RECEITA_PC",
         "(SELECT MIN(NR.DESCRICAO) FROM KORVA_FIS.NATUREZA_RECEITA_PIS_COFINS NR\n"
         "         WHERE NR.ID_NATUREZA_RECEITA_PIS_COFINS = %1.ID_NATUREZA_RECEITA_PIS_COFINS)"},
        {"CODIGO_NATUREZA_RECEITA",
         "NVL(%2, (SELECT MIN(NR.CODIGO_NATUREZA_RECEITA) FROM KORVA_FIS.NATUREZA_RECEITA_PIS_COFINS NR\n"
         "         WHERE NR.ID_NATUREZA_RECEITA_PIS_COFINS = %1.ID_NATUREZA_RECEITA_PIS_COFINS))"}};
    return l;
}

// The item table's columns without those the descriptions give.
QStringList semDescricoes(QStringList colunas) {
    for (const auto& d : descricoes()) colunas.removeAll(d.first);
    return colunas;
}

QString descricoesItem(const QString& alias, const QStringList& colunas) {
    QStringList l;
    for (const auto& [nome, sql] : descricoes()) {
        const QString proprio = colunas.contains(nome) ? alias + "." + nome : QString("CAST(NULL AS VARCHAR2(10))");
        l << QString(sql).replace("%1", alias).replace("%2", proprio) + " AS " + nome;
    }
    return "       " + l.join(",\n       ");
}

}  // namespace

void TF_NotasFiscaisDetalhe::montaItens() {
    auto lista = [this](const char* aba, const char* grade, const char* botao, db::DataSource* ds,
                        std::initializer_list<ColunaItens> colunas, std::function<void()> abre,
                        ui::TabSheet*& tab, ui::DBGrid*& g, ui::SpeedButton*& b) {
        tab = PageControl1->addPage(aba, "&Itens");
        auto* l = new QVBoxLayout(tab);
        g = new ui::DBGrid(this, grade);
        g->setDataSource(ds);
        for (const ColunaItens& c : colunas) g->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
        g->setReadOnly(true);
        l->addWidget(g, 1);
        auto* r = ui::addRow(l);
        b = new ui::SpeedButton(this, botao, "&Modifica");
        r->addWidget(b);
        r->addStretch();
        auto* total = ui::labelled(r, "Total Produtos", new ui::DBEdit(this, QString(grade) + "TotalProdutos"));
        total->bind(DS_Totais, "TOTAL_PRODUTOS");
        total->setEnabled(false);
        b->onClick = [abre](QObject*) { abre(); };
        g->onDblClick = [b, g](QObject*) {
            if (b->isEnabled() && g->dataSource() && g->dataSource()->dataSet() && !g->dataSource()->dataSet()->isEmpty())
                b->click();
        };
        auto* menu = new ui::PopupMenu(this, QString(grade) + "Menu");
        menu->addItem(QString(grade) + "Modifica", "Modifica")->onClick = [b](QObject*) {
            if (b->isEnabled()) b->click();
        };
        ui::setPopupMenu(g, menu);
    };
    auto novaConsulta = [this](const char* nome, db::DataSource*& ds, db::UpdateSql*& upd) {
        auto* q = new db::Query(db::defaultDatabase());
        q->objectName = nome;
        q->cachedUpdates = true;
        upd = new db::UpdateSql(db::defaultDatabase());
        q->updateObject = upd;
        ds = new db::DataSource(q);
        registerDataSet(q);
        return q;
    };
    Q_Item_Saida = novaConsulta("Q_Item_Saida", DS_Item_Saida, Upd_Item_Saida);
    Q_Item_Servico = novaConsulta("Q_Item_Servico", DS_Item_Servico, Upd_Item_Servico);
    Q_Item_Devolucao = novaConsulta("Q_Item_Devolucao", DS_Item_Devolucao, Upd_Item_Devolucao);
    Q_Item_Gado = novaConsulta("Q_Item_Gado", DS_Item_Gado, Upd_Item_Gado);
    Q_Item_Saida->keyFields = "ID_ITEM_SAIDA_PRODUTO";
    Q_Item_Servico->keyFields = "SEQUENCIAL_ITEM_NOTA_SERVICO";
    Q_Item_Devolucao->keyFields = "ID_ITEM_NOTA_DEVOLUCAO";
    Q_Item_Gado->keyFields = "ID_ITEM_NOTA_DEVOLUCAO";
    Q_Totais = new db::Query(db::defaultDatabase());
    Q_Totais->objectName = "Q_Totais";
    registerDataSet(Q_Totais);
    DS_Totais = new db::DataSource(Q_Totais);
    Q_Totais->afterOpen = [](db::Query& q) {
        for (int i = 0; i < q.fieldCount(); ++i) q.field(i).setDisplayFormat(",0.00");
    };
    // The stored totals, not a recomputation.
    Q_Totais->setSql("SELECT N.TOTAL_PRODUTOS, N.VALOR_TOTAL AS TOTAL_NOTA,\n"
                     "       NVL((SELECT SUM(D.VALOR) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D\n"
                     "             WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND NVL(D.TIPO, ' ') <> 'ES'), 0)\n"
                     "         AS TOTAL_DESCONTOS\n"
                     "  FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");

    lista("TabItensSaida", "GridItensSaida", "B_Modifica", DS_Item_Saida,
          {{"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO_PRODUTO", "Descrição", 200}, {"QUANTIDADE", "Qtde"},
           {"PESO", "Peso"}, {"PESO_LOTES", "Peso Lotes"}, {"DESCRICAO_TIPO_UNIDADE", "Unidade"},
           {"VALOR_UNITARIO", "Valor Unitário", 100}, {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 110},
           {"DESCONTO", "Desc. (%)"}, {"VALOR_TOTAL", "Valor Total", 90}, {"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
           {"ALIQUOTA_ICMS", "Alíquota ICMS", 96}, {"ALIQUOTA_IPI", "Alíquota IPI", 90},
           {"ALIQUOTA_REDUCAO", "Alíquota Redução", 110}, {"BASE_CALCULO_ICMS", "Base Cálculo", 96}},
          [this] { B_ModificaClick(); }, TabItensSaida, GridItensSaida, B_Modifica);
    lista("TabItensServico", "GridItensServico", "b_modifica_item", DS_Item_Servico,
          {{"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade"}, {"PESO", "Peso"}, {"VALOR_UNITARIO", "Valor Unitário"},
           {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta"}, {"VALOR_TOTAL", "Valor Total"},
           {"CODIGO_NATUREZA_OPERACAO", "CFOP"}, {"INSS", "INSS"}, {"IRRF", "IRRF"}, {"ISS", "ISS"}, {"IPI", "IPI"},
           {"ICMS", "ICMS"}, {"REDUCAO_BASE_ICMS", "Redução"}},
          [this] { b_modifica_itemClick(); }, TabItensServico, GridItensServico, b_modifica_item);
    lista("TabItensDevolucao", "GridItensDevolucao", "b_modifica_item_devolucao", DS_Item_Devolucao,
          {{"NOTA_ENTRADA", "Nota Entrada"}, {"CODIGO_MATERIAL", "Material"}, {"NOME_MATERIAL", "Nome"},
           {"CODIGO_ALMOXARIFADO", "Almox."}, {"QUANTIDADE", "Quantidade"}, {"CODIGO_UNIDADE_MEDIDA", "Und."},
           {"QUANTIDADE_PRINCIPAL", "Qtd. Principal"}, {"UNIDADE_PRINCIPAL", "Und."},
           {"VALOR_UNITARIO", "Valor Unitário"}, {"VALOR_TOTAL", "Valor Total"}},
          [this] { b_modifica_item_devolucaoClick(); }, TabItensDevolucao, GridItensDevolucao, b_modifica_item_devolucao);
    lista("TabItensGado", "GridItensGado", "b_modifica_item_gado", DS_Item_Gado,
          {{"NOTA_ENTRADA", "Nota Entrada"}, {"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade"},
           {"CODIGO_UNIDADE_MEDIDA", "Und."}, {"VALOR_UNITARIO", "Valor Unitário"}, {"VALOR_TOTAL", "Valor Total"}},
          [this] { b_modifica_item_gadoClick(); }, TabItensGado, GridItensGado, b_modifica_item_gado);

    Q_Item_Saida->beforePost = [this](db::Query&) { Q_Item_SaidaBeforePost(); };
    Q_Item_Saida->afterPost = [this](db::Query&) { Q_Item_SaidaAfterPost(); };
    Q_Item_Servico->beforePost = [this](db::Query&) { Q_Item_ServicoBeforePost(); };
    Q_Item_Servico->afterPost = [this](db::Query&) { Q_Item_ServicoAfterPost(); };
    Q_Item_Devolucao->beforePost = [this](db::Query&) { Q_Item_DevolucaoBeforePost(); };
    Q_Item_Devolucao->afterPost = [this](db::Query&) { Q_Item_DevolucaoAfterPost(); };
    Q_Item_Gado->afterPost = [this](db::Query&) { Q_Item_GadoAfterPost(); };
    Q_Item_Saida->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_TOTAL", "PRECO_NOTA_FISCAL", "TOTAL_ITEM", "VALOR_ICMS_NFE", "VALOR_IPI_NFE",
                              "BASE_CALCULO_ICMS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
        for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00000000");
        for (const char* c : {"QUANTIDADE", "PESO", "PESO_LOTES"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.000");
        // The operation's code (CFOP) reads as the fiscal documents write it, "5102", never as a quantity.
        if (db::Field* f = q.findField("CODIGO_NATUREZA_OPERACAO")) f->setDisplayFormat("0");
        for (const char* c : {"ALIQUOTA_ICMS", "ALIQUOTA_IPI", "ALIQUOTA_REDUCAO", "DESCONTO"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("0.0000");
        for (const char* c : {"VALOR_IBS", "VALOR_CBS", "BASE_CALCULO_IBS_CBS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("###,###,##0.00");
    };
    Q_Item_Servico->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_TOTAL", "INSS", "IRRF", "ISS", "VALOR_ICMS_NFE"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
        for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00000000");
    };
    // Returned material and cattle: amounts in cents, unit prices to 8 places, quantities to 3.
    auto formatosDevolucao = [](db::Query& q) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_ICMS_NFE", "VALOR_IPI_NFE", "VALOR_DESCONTO", "VALOR_FRETE",
                              "DESPESAS_ACESSORIAS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
        if (db::Field* f = q.findField("VALOR_UNITARIO")) f->setDisplayFormat(",0.00000000");
        for (const char* c : {"QUANTIDADE", "QUANTIDADE_PRINCIPAL"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.000");
        for (const char* c : {"VALOR_IBS", "VALOR_CBS", "BASE_CALCULO_IBS_CBS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("###,###,##0.00");
    };
    Q_Item_Devolucao->afterOpen = formatosDevolucao;
    Q_Item_Gado->afterOpen = formatosDevolucao;

    // Field changes while an editor is open.
    const QStringList saida = {"VALOR_TOTAL", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "DESCONTO_VALOR", "VALOR_PIS_NFE",
                               "VALOR_COFINS_NFE", "VALOR_ICMS_NFE", "VALOR_ICMS_INTER_UF_DESTINO",
                               "VALOR_COMBATE_POBREZA", "VICMSMONORETEN"};
    const QStringList servico = {"VALOR_TOTAL", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "VALOR_ISS", "DESCONTO_VALOR",
                                 "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_ICMS_NFE", "VALOR_ICMS_INTER_UF_DESTINO",
                                 "VALOR_COMBATE_POBREZA", "VICMSMONORETEN", "VALOR_ISSQN_NFE"};
    const QStringList devolucao = {"VALOR_TOTAL", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "VALOR_DESCONTO", "VALOR_PIS_NFE",
                                   "VALOR_COFINS_NFE", "VALOR_ICMS_NFE", "DIFAL_VALOR_ICMS_DESTINO",
                                   "DIFAL_VALOR_COMBATE_POBREZA", "VICMSMONORETEN"};
    DS_Item_Saida->onDataChange = [this, saida](db::DataSource& ds, db::Field* f) {
        if (f) campoAlterado(&ds, f->fieldName(), saida);
    };
    DS_Item_Servico->onDataChange = [this, servico](db::DataSource& ds, db::Field* f) {
        if (f) campoAlterado(&ds, f->fieldName(), servico);
    };
    DS_Item_Devolucao->onDataChange = [this, devolucao](db::DataSource& ds, db::Field* f) {
        if (f) campoAlterado(&ds, f->fieldName(), devolucao);
    };
}

void TF_NotasFiscaisDetalhe::campoAlterado(db::DataSource* ds, const QString& nome, const QStringList& valores) {
    const QString campo = nome.toUpper();
    db::Query* q = ds->dataSet();
    IEditorNotaSaida* editor = q == Q_Item_Saida      ? F_NotasFiscaisFaturamentoItensDetalhe.get()
                               : q == Q_Item_Servico ? F_NotasFiscaisAvulsasItensDetalhe.get()
                                                     : F_NotasFiscaisDevolucaoItensDetalhe.get();
    const bool st = campo == "VALOR_ICMS_ST" || (q == Q_Item_Saida && campo == "VALOR_ICMS_ST_RETIDO");
    if (st && editor) {
        auto texto = [q](const char* c) { return q->findField(c) ? q->fieldByName(c).asString() : QString(); };
        editor->configurarDief(texto("OPERACAO"), texto("TIPO_NATUREZA"), q->fieldByName(campo).asFloat());
    }
    if (valores.contains(campo) && vRecalculaIBSCBS) vRecalculaIBSCBS(ds, 0, 0);
}

void TF_NotasFiscaisDetalhe::preparaItens() {
    const bool metodoC = ramo_ == "FRIG" || ramo_ == "SOAP";
    const QStringList saida = colunasTabela("KORVA_VEN.ITEM_SAIDA_PRODUTO");
    QHash<QString, QString> trocas = {
        {"MOTREDADREM", "NVL(I.MOTREDADREM, 9)"}, {"CODIGO_NCM", "NVL(I.CODIGO_NCM, " + ncmItemNfe("N.ID_NOTA_FISCAL", "I.ID_ITEM_SAIDA_PRODUTO") + ")"}};
    for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                          "VICMSMONOOP", "VICMSMONODIF", "LIBERADO_BASE_CALCULO_IBS_CBS", "LIBERADO_DIFERIMENTO_IBS_UF",
                          "LIBERADO_VALOR_IBS_UF", "LIBERADO_DIFERIMENTO_IBS_MUN", "LIBERADO_VALOR_IBS_MUN",
                          "LIBERADO_DIFERIMENTO_CBS", "LIBERADO_VALOR_CBS"})
        trocas[c] = QString("NVL(I.%1, 0)").arg(c);
    // Items with production lots are valued by the sum of their lots' weights, unless the plant bills every
    // item by its own quantity. The sum is shown in a column of its own: the item's quantity is what it is
    // saved with, so no edit of the item turns its quantity into that weight.
    const QString pesoLotes =
        "(SELECT SUM(NVL(L.PESO, 0)) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
        "         WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)";
    const QString quantidade = metodoC ? QString("I.QUANTIDADE") : "NVL(" + pesoLotes + ", I.QUANTIDADE)";
    Q_Item_Saida->setSql(
        "SELECT /*PRG #6753*/\n" + selecao("I", semDescricoes(saida), trocas) +
        ",\n       P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, P.ESPECIE_VOLUME, P.UNIDADE_MEDIDA AS UNIDADE_PRODUTO,\n"
        "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Unidade' ELSE 'Peso' END AS DESCRICAO_TIPO_UNIDADE,\n"
        "       " + (metodoC ? QString("CAST(NULL AS NUMBER)") : pesoLotes) + " AS PESO_LOTES,\n"
        "       ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.PESO, 0) ELSE NVL(" + quantidade + ", 0) END *\n"
        "             (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2) AS VALOR_TOTAL,\n"
        "       CASE WHEN NVL(I.TOTAL_ITEM, 0) <> 0 THEN I.TOTAL_ITEM\n"
        "            ELSE ROUND(NVL(I.VALOR_UNITARIO, 0) * CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)\n"
        "                        WHEN NVL(P.UNIDADE_MEDIDA, 'KG') = 'KG' THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END,\n"
        "                   CASE WHEN CK.CODIGO_PAIS_EMPRESA = 5860 AND N.CODIGO_INDICE = CK.MOEDA_NACIONAL THEN 0 ELSE 2 END)\n"
        "       END AS PRECO_NOTA_FISCAL,\n"
        "       NT.NOME AS DESCRICAO_NATUREZA_OPERACAO, NT.OPERACAO, NT.TIPO_NATUREZA,\n"
        "       " + kDestinoCliente + ",\n"
        "       P.ID_CLASSIFICACAO_FISCAL,\n" + descricoesItem("I", saida) + "\n"
        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NT ON NT.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n" + kLocalEntrega +
        "  LEFT JOIN (SELECT CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA WHERE ROWNUM = 1) CK ON 1 = 1\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY I.ID_ITEM_SAIDA_PRODUTO");
    if (itensPreparados_) return;
    itensPreparados_ = true;
    QHash<QString, QString> valoresSaida = {{"CODIGO_SITUACAO_TRIBUTARIA", ":SITUACAO_TRIBUTARIA_ICMS"},
                                            {"SITUACAO_TRIBUTARIA_COFINS", ":SITUACAO_TRIBUTARIA_PIS"},
                                            {"MOTREDADREM", "NVL(:MOTREDADREM, 9)"}};
    Upd_Item_Saida->modifySQL.setText(alteracao("KORVA_VEN.ITEM_SAIDA_PRODUTO", saida, "ID_ITEM_SAIDA_PRODUTO", valoresSaida,
                                                {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_ITEM_PEDIDO"}));

    const QStringList servico = colunasTabela("KORVA_MAT.ITEM_NOTA_SERVICO");
    Q_Item_Servico->setSql(
        "SELECT\n" + selecao("S", semDescricoes(servico), {{"TIPO", "CASE WHEN S.ID_ESPECIE_GADO IS NOT NULL THEN 'M' ELSE S.TIPO END"}}) +
        ",\n       U.DESCRICAO AS DESCRICAO_UNIDADE, NT.NOME AS DESCRICAO_NATUREZA_OPERACAO, NT.OPERACAO, NT.TIPO_NATUREZA,\n"
        "       CC.CONTA, CC.DESCRICAO AS DESCRICAO_CONTA_CONTABIL, CC.POSSUI_CENTRO_CUSTO,\n"
        "       (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
        "         WHERE CO.CODIGO_CONTA_CONTABIL = S.CODIGO_CONTA_CONTABIL) AS POSSUI_OBJETO_CUSTO,\n"
        "       OC.DESCRICAO AS DESCRICAO_OBJETO_CUSTO, " + kDestinoCliente + ",\n" + descricoesItem("S", servico) + ",\n"
        "       CASE WHEN CP.OPERACAO = 'D' THEN 1 ELSE 0 END AS DEVOLUCAO, N.DATA_EMISSAO\n"
        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO S\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = S.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NT ON NT.CODIGO_NATUREZA_OPERACAO = S.CODIGO_NATUREZA_OPERACAO\n"
        "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = S.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n" + kLocalEntrega +
        "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE S.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY S.SEQUENCIAL_ITEM_NOTA_SERVICO");
    QHash<QString, QString> valoresServico = {{"MOTREDADREM", "NVL(:MOTREDADREM, 9)"},
                                              {"SITUACAO_TRIBUTARIA_COFINS", ":SITUACAO_TRIBUTARIA_PIS"}};
    for (const char* c : {"INSS", "IRRF", "ISS", "IPI", "ICMS", "REDUCAO_BASE_ICMS", "POSSUI_RESOLUCAO_ICMS_SEFAZ"})
        valoresServico[c] = QString("NVL(:%1, 0)").arg(c);
    Upd_Item_Servico->modifySQL.setText(alteracao("KORVA_MAT.ITEM_NOTA_SERVICO", servico, "SEQUENCIAL_ITEM_NOTA_SERVICO",
                                                  valoresServico, {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_ITEM"}));

    const QStringList devolucao = colunasTabela("KORVA_MAT.ITEM_NOTA_DEVOLUCAO");
    Q_Item_Devolucao->setSql(
        "SELECT V.*, V.CODIGO_NATUREZA_DEVOLUCAO AS NATUREZA_DEVOLUCAO, NT.NOME AS DESCRICAO_NATUREZA_OPERACAO,\n"
        "       NT.OPERACAO, NT.TIPO_NATUREZA, M.DESCRICAO AS NOME_MATERIAL, AX.DESCRICAO AS NOME_ALMOXARIFADO,\n"
        "       UM.DESCRICAO AS UNIDADE_MEDIDA,\n"
        "       NVL(V.CODIGO_NCM, " + ncmItemNfe("NS.ID_NOTA_FISCAL", "V.ID_ITEM_NOTA_DEVOLUCAO") + ") AS NCM,\n"
        // The material's fiscal class and fuel code, and the supplier the goods go back to, for the item's
        // taxes (a supplier keeps no city code nor activity).
        "       M.ID_CLASSIFICACAO_FISCAL, M.CODIGO_PRODUTO_ANP, NS.UF AS UF_CLIENTE, F.ID_ENTIDADE AS ENTIDADE_CLIENTE,\n"
        "       CAST(NULL AS NUMBER) AS ID_CIDADE_CLIENTE, CAST(NULL AS NUMBER) AS ID_CNAE_CLIENTE,\n"
        // The note's issue date, which the item's IBS/CBS rules are read at (a returned item keeps none).
        "       NS.DATA_EMISSAO,\n" +
        descricoesItem("V", devolucao) + "\n"
        "  FROM KORVA_MAT.V_ITEM_NOTA_DEVOLUCAO V\n"
        "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = V.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = V.CODIGO_MATERIAL\n"
        "  LEFT JOIN KORVA_MAT.ALMOXARIFADO AX ON AX.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = V.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NT ON NT.CODIGO_NATUREZA_OPERACAO = V.CODIGO_NATUREZA_DEVOLUCAO\n"
        " WHERE V.ID_NOTA_DEVOLUCAO = :ID_NOTA_DEVOLUCAO\n"
        " ORDER BY V.ID_ITEM_NOTA_DEVOLUCAO");
    QHash<QString, QString> valoresDevolucao = {{"CODIGO_NATUREZA_OPERACAO", ":CODIGO_NATUREZA_DEVOLUCAO"},
                                                {"SITUACAO_TRIBUTARIA_COFINS", ":SITUACAO_TRIBUTARIA_PIS"}};
    for (const char* c : {"GERA_ESTORNO_DEBITO_INDEVIDO", "PERC_MERCADORIA_DEVOLVIDA", "VALOR_IPI_DEVOLVIDO"})
        valoresDevolucao[c] = QString("NVL(:%1, 0)").arg(c);
    Upd_Item_Devolucao->modifySQL.setText(alteracao("KORVA_MAT.ITEM_NOTA_DEVOLUCAO", devolucao, "ID_ITEM_NOTA_DEVOLUCAO",
                                                    valoresDevolucao, {"ID_ENTRADA_NOTA_DEVOLUCAO"}));

    Q_Item_Gado->setSql(
        "SELECT G.ID_ITEM_NOTA_DEVOLUCAO, G.ID_ENTRADA_NOTA_DEVOLUCAO, G.DESCRICAO, G.CODIGO_UNIDADE_MEDIDA, G.QUANTIDADE,\n"
        "       G.VALOR_UNITARIO, G.VALOR_TOTAL, G.SITUACAO_TRIBUTARIA_ICMS, G.SITUACAO_TRIBUTARIA_IPI,\n"
        "       S.SEQUENCIAL_ITEM_NOTA_SERVICO, S.CODIGO_NATUREZA_OPERACAO, NE.NOTA_ENTRADA, E.ID_NOTA_DEVOLUCAO,\n"
        "       E.SEQUENCIAL_NOTA_ENTRADA, S.SEQUENCIAL_NOTA_SAIDA, U.DESCRICAO AS UNIDADE_MEDIDA,\n"
        "       (SELECT MIN(ST.DESCRICAO) FROM KORVA_FIS.SITUACAO_TRIBUTARIA ST\n"
        "         WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = G.SITUACAO_TRIBUTARIA_ICMS) AS DESCRICAO_SITUACAO_ICMS,\n"
        "       (SELECT MIN(SI.DESCRICAO) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI\n"
        "         WHERE SI.CODIGO_SITUACAO_IPI = G.SITUACAO_TRIBUTARIA_IPI) AS DESCRICAO_SITUACAO_IPI,\n"
        "       NT.NOME AS DESCRICAO_NATUREZA_OPERACAO\n"
        "  FROM KORVA_PEC.ITEM_NOTA_DEVOLUCAO G\n"
        "  JOIN KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_ENTRADA_NOTA_DEVOLUCAO = G.ID_ENTRADA_NOTA_DEVOLUCAO\n"
        "  JOIN KORVA_MAT.ITEM_NOTA_SERVICO S ON S.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND S.DESCRICAO = G.DESCRICAO\n"
        "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = G.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NT ON NT.CODIGO_NATUREZA_OPERACAO = S.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE E.ID_NOTA_DEVOLUCAO = :ID_NOTA_DEVOLUCAO\n"
        " ORDER BY G.ID_ITEM_NOTA_DEVOLUCAO");
    Upd_Item_Gado->modifySQL.setText(
        "UPDATE KORVA_PEC.ITEM_NOTA_DEVOLUCAO SET DESCRICAO = :DESCRICAO, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA,\n"
        " QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL,\n"
        " SITUACAO_TRIBUTARIA_ICMS = :SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI = :SITUACAO_TRIBUTARIA_IPI\n"
        " WHERE ID_ITEM_NOTA_DEVOLUCAO = :OLD_ID_ITEM_NOTA_DEVOLUCAO");
}

void TF_NotasFiscaisDetalhe::abreItens() {
    db::Query& n = nota();
    const QVariant seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const QVariant devolucao = n.fieldByName("ID_NOTA_DEVOLUCAO").value();
    auto abre = [&](db::Query* q, ui::SpeedButton* b, bool mostrar) {
        q->close();
        if (!mostrar) {
            b->setEnabled(false);
            return;
        }
        if (db::Param* p = q->params().find("SEQUENCIAL_NOTA_SAIDA")) p->setValue(seq);
        if (db::Param* p = q->params().find("ID_NOTA_DEVOLUCAO")) p->setValue(devolucao);
        q->open();
        b->setEnabled(!q->isEmpty());
    };
    if (TabItensDevolucao->tabVisible()) validaUnidadeMedida(devolucao.toDouble());
    abre(Q_Item_Saida, B_Modifica, TabItensSaida->tabVisible());
    abre(Q_Item_Servico, b_modifica_item, TabItensServico->tabVisible());
    abre(Q_Item_Devolucao, b_modifica_item_devolucao, TabItensDevolucao->tabVisible());
    abre(Q_Item_Gado, b_modifica_item_gado, TabItensGado->tabVisible());
}

void TF_NotasFiscaisDetalhe::validaUnidadeMedida(double idNotaDevolucao) {
    const db::ResultSet rs = conexao().select(
        "SELECT DISTINCT V.CODIGO_MATERIAL FROM KORVA_MAT.V_ITEM_NOTA_DEVOLUCAO V\n"
        "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = V.CODIGO_MATERIAL\n"
        "  JOIN KORVA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = V.CODIGO_MATERIAL\n"
        " WHERE V.ID_NOTA_DEVOLUCAO = :D AND NVL(P.QUANTIDADE_CAIXA, 1) = 1 AND P.UNIDADE_MEDIDA <> M.UNIDADE_MEDIDA\n"
        " ORDER BY 1",
        {{"D", idNotaDevolucao}});
    QStringList codigos;
    for (const auto& r : rs.rows) codigos << r.value(0).toString();
    const QString lista = codigos.join(";").left(200);
    if (lista.isEmpty()) return;
    ui::showMessage("Os item(s) " + lista + QString::fromUtf8(" não serão listados, pois a unidade de medida no cadastro de material ") +
                        "diverge da unidade de medida no cadastro de produto!",
                    ui::MessageKind::Error);
}

// --- Opening an editor ----------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::abreEditor(IEditorNotaSaida* editor, db::Query& itens, bool salvaNota, bool totais) {
    if (!editor)
        throw std::runtime_error(QString::fromUtf8("O editor deste tipo de item não está disponível neste módulo.").toStdString());
    if (salvaNota) salvaNotaEmEdicao();
    if (totais) vRecalculaIBSCBS = [editor](db::DataSource* ds, int a, int b) { editor->prc_liberadoIBSCBS(ds, a, b); };
    // The note's IBS/CBS totals are summed again when the editor closes, also after its failure, which is then
    // the one reported.
    try {
        editor->janela().AlteraRegistro(itens);
    } catch (...) {
        vRecalculaIBSCBS = nullptr;
        try {
            if (totais) AtualizaTotaisIBSCBS();
        } catch (...) {
        }
        throw;
    }
    vRecalculaIBSCBS = nullptr;
    if (totais) AtualizaTotaisIBSCBS();
}

void TF_NotasFiscaisDetalhe::B_ModificaClick() {
    abreEditor(F_NotasFiscaisFaturamentoItensDetalhe.get(), *Q_Item_Saida, false, true);
}

void TF_NotasFiscaisDetalhe::b_modifica_itemClick() {
    abreEditor(F_NotasFiscaisAvulsasItensDetalhe.get(), *Q_Item_Servico, true, true);
}

void TF_NotasFiscaisDetalhe::b_modifica_item_devolucaoClick() {
    if (F_NotasFiscaisDevolucaoItensDetalhe)
        F_NotasFiscaisDevolucaoItensDetalhe->setGeraEstornoDebitoIndevidoDevolucao(
            int(nota().fieldByName("GERA_ESTORNO_DEB_IND_DEVOLUCAO").asInteger()));
    abreEditor(F_NotasFiscaisDevolucaoItensDetalhe.get(), *Q_Item_Devolucao, true, true);
}

void TF_NotasFiscaisDetalhe::b_modifica_item_gadoClick() {
    abreEditor(F_NotasFiscaisGadoItensDetalhe.get(), *Q_Item_Gado, true, false);
}

// --- Posting rules ---------------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::verificaDeferimentoSt(db::Query& q) {
    if (!q.fieldByName("ICMS_DIFERIDO").isNull()) {
        const double diferido = q.fieldByName("ICMS_DIFERIDO").asFloat();
        if (diferido > 100) {
            ui::showMessage(QString::fromUtf8("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"),
                            ui::MessageKind::Error, QString::fromUtf8("Atenção"));
            ui::silentAbort();
        }
        if (diferido < 0) {
            ui::showMessage(QString::fromUtf8("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
                            ui::MessageKind::Error, QString::fromUtf8("Atenção"));
            ui::silentAbort();
        }
    }
}

namespace {

void verificaSt(db::Query& q) {
    if (q.fieldByName("VALOR_ICMS_ST").asFloat() < 0) {
        ui::showMessage(QString::fromUtf8("O Valor do imposto ICMS-ST não pode ser negativo! Por favor verifique!"),
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
}

// The first list price above 0 of the product in the configured price table; 0 when none.
QVariant precoPauta(const QVariant& produto) {
    const QVariant tabela = ValorConfiguracao("TABELA_PAUTA");
    const QVariant p = conexao().scalar(
        "SELECT PRECO FROM (SELECT PRECO FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T\n"
        "   AND SEQUENCIAL_PRODUTO = :P AND PRECO > 0 ORDER BY PRECO) WHERE ROWNUM = 1",
        {{"T", tabela}, {"P", produto}});
    return p.isNull() ? QVariant(0) : p;
}

void zeraNegativos(db::Query& q) {
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (db::Field* f = q.findField(c); f && f->asFloat() < 0) f->setValue(0);
}

}  // namespace

void TF_NotasFiscaisDetalhe::Q_Item_SaidaBeforePost() {
    db::Query& q = *Q_Item_Saida;
    q.fieldByName("SEQUENCIAL_PRODUTO")
        .setValue(BuscaValor("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", QString(),
                             q.fieldByName("CODIGO_PRODUTO").value()));
    q.fieldByName("DESCRICAO_TIPO_UNIDADE").setValue(q.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "U" ? "Unidade" : "Peso");
    if (q.fieldByName("VALOR_UNITARIO_PAUTA").isNull())
        q.fieldByName("VALOR_UNITARIO_PAUTA").setValue(precoPauta(q.fieldByName("SEQUENCIAL_PRODUTO").value()));
    verificaDeferimentoSt(q);
    verificaSt(q);
    validaNCM(q.fieldByName("CODIGO_NCM").asString());
    zeraNegativos(q);
}

void TF_NotasFiscaisDetalhe::Q_Item_SaidaAfterPost() {
    db::Query& q = *Q_Item_Saida;
    const QVariant seq = nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    Log_Korva = "(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: " + q.fieldByName("ID_ITEM_SAIDA_PRODUTO").asString() +
                " - Quantidade: " + q.fieldByName("QUANTIDADE").asString() + " - Peso: " + q.fieldByName("PESO").asString() +
                " - Total: " + q.fieldByName("VALOR_TOTAL").asString() + QString::fromUtf8(" - Usuário: ") + UsuarioBanco() +
                " - Data: " + DataHoraServidor().date().toString("dd/MM/yyyy");
    GravaLogAuditoria(Log_Korva, "update", "F_Faturamento_Nota_Saida");
    if (v_calculo_faturamento == "METODO_B") {
        conexao().execute("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL); COMMIT; END;", {{"SEQUENCIAL", seq}});
        nota().refreshRecord();
    }
    q.applyUpdates();
    q.commitUpdates();
    GerarTributacao(seq.toDouble());
}

void TF_NotasFiscaisDetalhe::Q_Item_ServicoBeforePost() {
    db::Query& q = *Q_Item_Servico;
    IEditorNotaSaida* editor = F_NotasFiscaisAvulsasItensDetalhe.get();
    QWidget* natureza = editor ? editor->editNatureza() : nullptr;
    Q_UF->close();
    Q_UF->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    Q_UF->open();
    auto recusa = [natureza](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Error);
        if (natureza && natureza->isVisible() && natureza->isEnabled()) natureza->setFocus();
        ui::silentAbort();
    };
    if (!q.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) {
        const db::ResultSet rs = conexao().select(
            "SELECT TIPO_NATUREZA, NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'",
            {{"C", q.fieldByName("CODIGO_NATUREZA_OPERACAO").value()}});
        if (rs.rows.isEmpty()) recusa(QString::fromUtf8("Natureza de Operação inexistente !"));
        const QString tipo = rs.rows[0].value(0).toString();
        if (valida_cfop == 1) {
            const QString ufEmpresa = nota().fieldByName("UF_EMPRESA").asString().trimmed();
            const QString ufDestino = Q_UF->fieldByName("UF_CLIENTE_FORNECEDOR").asString().trimmed();
            if (ufEmpresa == ufDestino && tipo != "DE")
                recusa(QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
            else if (ufDestino == "EX" && tipo != "EI")
                recusa(QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"));
            else if (ufEmpresa != ufDestino && ufDestino != "EX" && tipo != "FE")
                recusa(QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
        }
        q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(rs.rows[0].value(1));
    }
    if (ValorConfiguracao("calculo_faturamento").toString() == "METODO_C" && q.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) {
        ui::showMessage(QString::fromUtf8("O campo natureza operação não pode ser nulo!"), ui::MessageKind::Information);
        ui::silentAbort();
    }
    if (!q.fieldByName("CODIGO_PRODUTO").isNull() && q.fieldByName("VALOR_UNITARIO_PAUTA").isNull())
        q.fieldByName("VALOR_UNITARIO_PAUTA")
            .setValue(precoPauta(BuscaValor("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", QString(),
                                            q.fieldByName("CODIGO_PRODUTO").value())));
    verificaDeferimentoSt(q);
    q.fieldByName("ICMS").setValue(q.fieldByName("ALIQUOTA_ICMS_NFE").value());
    q.fieldByName("IPI").setValue(q.fieldByName("ALIQUOTA_IPI_NFE").value());
    q.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(q.fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
    verificaSt(q);
    validaNCM(q.fieldByName("CODIGO_NCM").asString());
    zeraNegativos(q);
    if (editor && editor->painelContaVisivel() && q.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 1 &&
        q.fieldByName("CODIGO_OBJETO_CUSTO").asFloat() == 0) {
        ui::showMessage(QString::fromUtf8("A Conta Contábil %1 requer Objeto de Custo e este não foi informado!")
                            .arg(q.fieldByName("CONTA").asString() + "-" + q.fieldByName("DESCRICAO_CONTA_CONTABIL").asString()),
                        ui::MessageKind::Warning, QString::fromUtf8("Atenção"));
        if (QWidget* oc = editor->editObjetoCusto(); oc && oc->isVisible() && oc->isEnabled()) oc->setFocus();
        ui::silentAbort();
    }
}

void TF_NotasFiscaisDetalhe::Q_Item_ServicoAfterPost() {
    Q_Item_Servico->applyUpdates();
    Q_Item_Servico->commitUpdates();
    GerarTributacao(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
}

void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoBeforePost() {
    db::Query& q = *Q_Item_Devolucao;
    verificaDeferimentoSt(q);
    verificaSt(q);
    q.fieldByName("CODIGO_NCM").setValue(q.fieldByName("NCM").value());
    validaNCM(q.fieldByName("CODIGO_NCM").asString());
}

void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoAfterPost() {
    Q_Item_Devolucao->applyUpdates();
    Q_Item_Devolucao->commitUpdates();
    GerarTributacao(Q_Item_Devolucao->fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
}

void TF_NotasFiscaisDetalhe::Q_Item_GadoAfterPost() {
    db::Query& q = *Q_Item_Gado;
    conexao().execute(
        "UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :DESCRICAO, CODIGO_UNIDADE_MEDIDA = :UNIDADE, /*PRG #6882*/\n"
        " QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :UNITARIO, VALOR_TOTAL = :TOTAL, SITUACAO_TRIBUTARIA_ICMS = :ICMS,\n"
        " SITUACAO_TRIBUTARIA_IPI = :IPI, CODIGO_NATUREZA_OPERACAO = :NATUREZA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM",
        {{"DESCRICAO", q.fieldByName("DESCRICAO").value()},
         {"UNIDADE", q.fieldByName("CODIGO_UNIDADE_MEDIDA").value()},
         {"QUANTIDADE", q.fieldByName("QUANTIDADE").value()},
         {"UNITARIO", q.fieldByName("VALOR_UNITARIO").value()},
         {"TOTAL", q.fieldByName("VALOR_TOTAL").value()},
         {"ICMS", q.fieldByName("SITUACAO_TRIBUTARIA_ICMS").value()},
         {"IPI", q.fieldByName("SITUACAO_TRIBUTARIA_IPI").value()},
         {"NATUREZA", q.fieldByName("CODIGO_NATUREZA_OPERACAO").value()},
         {"NOTA", nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value()},
         {"ITEM", q.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
}
