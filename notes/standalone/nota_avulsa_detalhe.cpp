/*
 * Builds and runs the editor of one stand-alone outgoing note: its header, items, receivables, tax
 * lines, divergences, referenced documents and containers. The header is the current row of the
 * browse window's Q_Nota_Saida, reached through nota(), while the child queries belong to this
 * window and are reopened on the note's key by reabre. Child rows point at a stored note, so
 * actions that add them first save the header through GravaIntermediaria and return it to edit. An
 * item's save then runs a chain of discount apportionment, item reload, totals and tax lines, and
 * writes the header again. Closing the note lets a database procedure list divergences, and their
 * count decides whether the note gets its final letter or stays open on the divergences tab.
 */
#include "notes/standalone/nota_avulsa_detalhe.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "finance/receivables/titulo_receber_novo.h"
#include "framework/entry_grid2.h"
#include "framework/entry_grid5.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/korva_tributos.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global2.h"
#include "framework/rotinas.h"
#include "notes/standalone/calculo_item_avulsa.h"
#include "notes/standalone/nota_avulsa.h"
#include "notes/standalone/nota_avulsa_detalhe_dialogos.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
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
#include "platform/ui/room.h"

// Names the editor last built. The constructor points it at the new window and the destructor
// clears it only when it still names the window being destroyed, so destroying an earlier one does
// not wipe the reference to a later one.
TF_Nota_Avulsa_Detalhe* F_Nota_Avulsa_Detalhe = nullptr;

namespace {

// Direct statements here run on the default database's connection and neither open nor end a
// transaction by themselves. A procedure called through it therefore takes part in whatever
// transaction is open on that connection; the few anonymous blocks that carry their own COMMIT end
// it.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// With an update object the query caches its changes: a post stays in memory until applyUpdates
// sends it, and commitUpdates then clears what was pending. Without one the query is used here for
// reading alone. The caller owns the result; the window's destructor deletes the ones made for its
// members.
db::Query* novaQuery(const QString& sql, db::UpdateSql* upd = nullptr) {
    auto* q = new db::Query();
    q->setSql(sql);
    if (upd) {
        q->cachedUpdates = true;
        q->updateObject = upd;
    }
    return q;
}

// The editable columns of an item, written with their defaults.
const QStringList kColunasItem = {"SEQUENCIAL_ITEM",
                                  "SEQUENCIAL_NOTA_SAIDA",
                                  "TIPO",
                                  "CODIGO_PRODUTO",
                                  "SEQUENCIAL_PRODUTO",
                                  "CODIGO_MATERIAL",
                                  "DESCRICAO",
                                  "CODIGO_UNIDADE_MEDIDA",
                                  "CODIGO_ALMOXARIFADO",
                                  "ID_CLASSIFICACAO_FISCAL",
                                  "CODIGO_NCM",
                                  "QUANTIDADE",
                                  "PESO",
                                  "VALOR_UNITARIO",
                                  "VALOR_UNITARIO_PAUTA",
                                  "VALOR_TOTAL",
                                  "DESCONTO_PERCENTUAL",
                                  "DESCONTO_VALOR",
                                  "DESPESAS_ACESSORIAS",
                                  "TIPO_FRETE",
                                  "MODALIDADE_ICMS",
                                  "MODALIDADE_ICMS_ST",
                                  "CODIGO_NATUREZA_OPERACAO",
                                  "CODIGO_SITUACAO_TRIBUTARIA",
                                  "ICMS",
                                  "REDUCAO_BASE_ICMS",
                                  "BASE_CALCULO_ICMS",
                                  "VALOR_ICMS_NFE",
                                  "ALIQUOTA_ICMS_NFE",
                                  "ICMS_DIFERIDO",
                                  "BASE_ICMS_MANUAL",
                                  "BASE_ICMS_ST_MANUAL",
                                  "BASE_PIS_MANUAL",
                                  "BASE_COFINS_MANUAL",
                                  "BASE_CALCULO_ICMS_ST",
                                  "ALIQUOTA_ICMS_ST",
                                  "REDUCAO_BASE_ICMS_ST",
                                  "VALOR_ICMS_ST",
                                  "BASE_CALCULO_ICMS_ST_RETIDO",
                                  "ALIQUOTA_RED_ICMS_ST_RETIDO",
                                  "VALOR_ICMS_ST_RETIDO",
                                  "ALIQUOTA_ICMS_ST_RETIDO",
                                  "FORMATO_ICMS_ST_RETIDO",
                                  "SITUACAO_TRIBUTARIA_IPI",
                                  "IPI",
                                  "IPI_VALOR",
                                  "BASE_CALCULO_IPI",
                                  "SITUACAO_TRIBUTARIA_PIS",
                                  "SITUACAO_TRIBUTARIA_COFINS",
                                  "ALIQUOTA_PERCENTUAL_PIS",
                                  "ALIQUOTA_PERCENTUAL_COFINS",
                                  "BASE_CALCULO_PIS",
                                  "VALOR_PIS_NFE",
                                  "BASE_CALCULO_COFINS",
                                  "VALOR_COFINS_NFE",
                                  "ID_NATUREZA_RECEITA_PIS_COFINS",
                                  "ID_OBSERVACAO_PIS_COFINS",
                                  "INSS",
                                  "IRRF",
                                  "ISS",
                                  "BASE_CALCULO_ISS",
                                  "VALOR_ISS",
                                  "BASE_CALCULO_ICMS_UF_DESTINO",
                                  "ALIQ_ICMS_INTERNA_UF_DESTINO",
                                  "ALIQ_INT_REDUCAO_DEST_DIFAL",
                                  "ALIQUOTA_ICMS_INTER",
                                  "PERCENTUAL_ICMS_INTER_PART",
                                  "VALOR_ICMS_INTER_UF_DESTINO",
                                  "VALOR_ICMS_INTER_UF_REM",
                                  "PERCENTUAL_COMBATE_POBREZA",
                                  "VALOR_COMBATE_POBREZA",
                                  "FORMA_CALCULO_DIFAL",
                                  "ALIQUOTA_DESONERACAO",
                                  "VALOR_DESONERACAO",
                                  "MOTIVO_DESONERACAO_ICMS",
                                  "COD_AJUSTE_ICMS_DESONERADO",
                                  "POSSUI_RESOLUCAO_ICMS_SEFAZ",
                                  "QBCMONORETEN",
                                  "ADREMICMSRETEN",
                                  "VICMSMONORETEN",
                                  "QBCMONORET",
                                  "ADREMICMSRET",
                                  "VICMSMONORET",
                                  "VICMSMONOOP",
                                  "VICMSMONODIF",
                                  "MOTREDADREM",
                                  "PERCENTUAL_INDICE_MISTURA",
                                  "PERCENTUAL_DESTINO",
                                  "CODIGO_PRODUTO_ANP",
                                  "DESCRICAO_PRODUTO_ANP",
                                  "UF_CONSUMO",
                                  "OPERACAO_ST_DIEF",
                                  "IVA_INCISO",
                                  "ALIQUOTA_CREDITO_PRESUMIDO",
                                  "ALIQUOTA_CREDITO_PRESUMIDO_MT",
                                  "ALIQUOTA_RETENCAO",
                                  "COD_AJUSTE_CREDITO_PRESUMIDO",
                                  "ID_HISTORICO_CRED_PRESUMIDO",
                                  "COD_AJUSTE_PRESUMIDO_APURACAO",
                                  "NUMERO_DRAWNBACK",
                                  "CODIGO_OBJETO_CUSTO",
                                  "CODIGO_CONTA_CONTABIL",
                                  "ID_TIPO_BAIXA_BEM",
                                  "OBSERVACAO_BAIXA_BEM",
                                  "ID_LOCAL_BEM",
                                  "CODIGO_OBJETO_CUSTO_BEM",
                                  "RESPONSAVEL_BEM",
                                  "OBSERVACAO_LOCAL_BEM",
                                  "CODIGO_BEM",
                                  "ID_BEM",
                                  "CST_IBS_CBS",
                                  "ID_CCLASSTRIB_IBS_CBS",
                                  "CCLASS_TRIB",
                                  "BASE_CALCULO_IBS_CBS",
                                  "ALIQUOTA_IBS_UF",
                                  "ALIQUOTA_REDUCAO_IBS_UF",
                                  "PERC_DIFERIMENTO_IBS_UF",
                                  "VALOR_DIFERIMENTO_IBS_UF",
                                  "VALOR_IBS_UF_DEVOLVIDO",
                                  "ALIQUOTA_EFETIVA_IBS_UF",
                                  "VALOR_IBS_UF",
                                  "ALIQUOTA_IBS_UF_GOV",
                                  "VALOR_IBS_UF_GOV",
                                  "ALIQUOTA_IBS_MUN",
                                  "ALIQUOTA_REDUCAO_IBS_MUN",
                                  "PERC_DIFERIMENTO_IBS_MUN",
                                  "VALOR_DIFERIMENTO_IBS_MUN",
                                  "VALOR_IBS_MUN_DEVOLVIDO",
                                  "ALIQUOTA_EFETIVA_IBS_MUN",
                                  "VALOR_IBS_MUN",
                                  "VALOR_IBS",
                                  "ALIQUOTA_IBS_MUN_GOV",
                                  "VALOR_IBS_MUN_GOV",
                                  "ALIQUOTA_CBS",
                                  "ALIQUOTA_REDUCAO_CBS",
                                  "PERC_DIFERIMENTO_CBS",
                                  "VALOR_DIFERIMENTO_CBS",
                                  "VALOR_CBS_DEVOLVIDO",
                                  "ALIQUOTA_EFETIVA_CBS",
                                  "VALOR_CBS",
                                  "ALIQUOTA_CBS_GOV",
                                  "VALOR_CBS_GOV",
                                  "LIBERADO_BASE_CALCULO_IBS_CBS",
                                  "LIBERADO_DIFERIMENTO_IBS_UF",
                                  "LIBERADO_VALOR_IBS_UF",
                                  "LIBERADO_DIFERIMENTO_IBS_MUN",
                                  "LIBERADO_VALOR_IBS_MUN",
                                  "LIBERADO_DIFERIMENTO_CBS",
                                  "LIBERADO_VALOR_CBS"};

// Columns whose stored value is not simply the parameter of the same name. Flags that nobody
// touched are null in memory and are written as 0, so later reads and comparisons meet a number: a
// null BASE_ICMS_MANUAL is stored as 0, a 1 stays 1.
QHash<QString, QString> expressoesItem() {
    QHash<QString, QString> e;
    // SEQUENCIAL_ITEM takes the parameter of the key column, so both columns of a row hold the
    // same number. Nothing in this window has to fill SEQUENCIAL_ITEM on its own.
    e["SEQUENCIAL_ITEM"] = ":SEQUENCIAL_ITEM_NOTA_SERVICO";
    for (const char* c :
         {"BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL", "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL",
          "POSSUI_RESOLUCAO_ICMS_SEFAZ", "PERCENTUAL_INDICE_MISTURA", "LIBERADO_BASE_CALCULO_IBS_CBS",
          "LIBERADO_DIFERIMENTO_IBS_UF", "LIBERADO_VALOR_IBS_UF", "LIBERADO_DIFERIMENTO_IBS_MUN",
          "LIBERADO_VALOR_IBS_MUN", "LIBERADO_DIFERIMENTO_CBS", "LIBERADO_VALOR_CBS"})
        e[c] = QString("NVL(:%1, 0)").arg(c);
    // Falls back to the same 9 that Q_Item_ServicoAfterInsert gives a new item. Change both
    // together, or a row with the column empty would be stored with another default than a freshly
    // inserted one.
    e["MOTREDADREM"] = "NVL(:MOTREDADREM, 9)";
    return e;
}

// The module's first lookup window on `sql`; its parameters named after a column of `nota` take that
// column's value (the typed text goes to :WordSearch).
QVariant pesquisaGlobal(db::Query& nota, const QString& sql, int resultado, bool porPalavra) {
    // One lookup window is made on first use and then shared by the searches that pass through
    // here. Its statement, result column and word mode are set again on each call, since they
    // still hold what the previous search left.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query->close();
    p.Query->setSql(sql);
    for (db::Param& par : p.Query->params())
        if (db::Field* f = nota.findField(par.name())) par.setValue(f->value());
    // The result column is counted from 1. The category search lists the description and then the
    // number and passes 2, so the number is what comes back and goes into the field. Reordering a
    // SELECT list means changing this argument with it.
    p.ResultField = resultado;
    p.WordSearch = porPalavra;
    return p.Open();
}

// The module's lookup window with its search panel, preset on column `campo` and operator `operador`.
QVariant pesquisaGlobal2(const QString& sql, int resultado, int campo, int operador) {
    // Unlike pesquisaGlobal, no parameter is filled from the note, so a statement given here must
    // carry its own values, as the ECF search does with the company number. The result column is
    // again counted from 1: the client search lists name, code and CNPJ and passes 2 for the code.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return F_PesquisaGlobal2->Open(sql, resultado, campo, operador, pgWordSearch);
}

// The columns of a tax line that are written back. The query also returns ORIGEM and several
// descriptions; they are left out of this list, so Q_TributacaoBeforePost can fill the
// descriptions for the grid without sending them to the table.
const QStringList kColunasTributacao = {"SEQUENCIAL_NOTA_SAIDA",
                                        "CODIGO_NATUREZA_OPERACAO",
                                        "CODIGO_TIPO_IMPOSTO",
                                        "TIPO_IMPOSTO",
                                        "CODIGO_TIPO_TRIBUTACAO",
                                        "BASE_CALCULO",
                                        "ALIQUOTA",
                                        "IMPOSTO_DEBITADO",
                                        "OBSERVACOES",
                                        "ALIQUOTA_ICMS_CORRESP"};

}  // namespace

// The order of construction matters. Queries and data sources come first because the controls bind
// to them, the tabs come before the menus because the menu items forward to the tabs' buttons, and
// the three row editors are made after both. Handlers that may run in between, such as
// Q_TributacaoAfterScroll and PageControl1Change, test for what is not there yet.
TF_Nota_Avulsa_Detalhe::TF_Nota_Avulsa_Detalhe(TF_Nota_Avulsa* browser)
    : TF_DetailGrid2(browser, "F_Nota_Avulsa_Detalhe"), browser_(browser) {
    F_Nota_Avulsa_Detalhe = this;
    setCaption("Detalhes da Nota Fiscal de Saída Manual");
    // Inserts, updates and deletes of items are keyed by SEQUENCIAL_ITEM_NOTA_SERVICO. A new row
    // must have that key before it is applied, which Q_Item_ServicoAfterInsert provides from the
    // sequence.
    Upd_Item_Servico = db::keyedUpdate("KORVA_MAT.ITEM_NOTA_SERVICO", "SEQUENCIAL_ITEM_NOTA_SERVICO",
                                       kColunasItem, expressoesItem());
    // Joins to the lookup tables are outer joins, so an item without, say, a unit or a warehouse
    // is still listed. The CAST(NULL ...) and 0 columns are placeholders: they give the row fields
    // such as CONTA and POSSUI_CENTRO_CUSTO that exist in memory and are read before a post, but
    // are not in kColunasItem and so are not stored. CONTADOR numbers the items from 1 in key
    // order for the grid.
    Q_Item_Servico = novaQuery(
        "SELECT /*PRG# 4488*/ I.*, ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO) CONTADOR,\n"
        "       U.DESCRICAO UNIDADE_MEDIDA, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, SI.DESCRICAO "
        "DESCRICAO_SITUACAO_IPI,\n"
        "       SP.DESCRICAO DESCRICAO_SITUACAO_PIS, SP.DESCRICAO DESCRICAO_SITUACAO_COFINS, N.NOME "
        "DESCRICAO_NATUREZA_OPERACAO,\n"
        "       CF.UNIDADE_TRIBUTAVEL, AL.NOME DESCRICAO_ALMOXARIFADO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
        "       CAST(NULL AS VARCHAR2(30)) CONTA, CAST(NULL AS VARCHAR2(100)) DESCRICAO_CONTA_CONTABIL,\n"
        "       0 POSSUI_CENTRO_CUSTO, 0 POSSUI_OBJETO_CUSTO, CAST(NULL AS VARCHAR2(200)) "
        "ST_IBSCBS_DESCRICAO,\n"
        "       CAST(NULL AS VARCHAR2(200)) NOME_CCLASS_TRIB, CAST(NULL AS VARCHAR2(100)) DESC_TIPO_BAIXA,\n"
        "       CAST(NULL AS VARCHAR2(100)) DESC_LOCAL, CAST(NULL AS VARCHAR2(100)) DESC_OBJETO_CUSTO\n"
        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = "
        "I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = "
        "I.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO = "
        "I.SITUACAO_TRIBUTARIA_PIS\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = "
        "I.CODIGO_NATUREZA_OPERACAO\n"
        "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
        "I.ID_CLASSIFICACAO_FISCAL\n"
        "  LEFT JOIN KORVA_MAT.V_ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
        "  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO",
        Upd_Item_Servico);
    DS_Item_Servico = new db::DataSource(Q_Item_Servico);
    // The item's events carry the rules of the item, whoever posts it: defaults after insert,
    // checks before post, writing after post, dependent rows before delete. The row editor works
    // on this same query, so its saves pass through these handlers too.
    Q_Item_Servico->afterOpen = [this](db::Query&) { Q_Item_ServicoAfterOpen(); };
    Q_Item_Servico->afterInsert = [this](db::Query&) { Q_Item_ServicoAfterInsert(); };
    Q_Item_Servico->beforePost = [this](db::Query&) { Q_Item_ServicoBeforePost(); };
    Q_Item_Servico->afterPost = [this](db::Query&) { Q_Item_ServicoAfterPost(); };
    Q_Item_Servico->beforeDelete = [this](db::Query&) { Q_Item_ServicoBeforeDelete(); };
    // A deletion is written at once and its pending entry cleared before the tax lines are
    // generated again. The procedure receives just the note's key and works on stored rows, so
    // with the order reversed it would still count the deleted item. The argument 0 keeps this
    // step from asking the user anything.
    Q_Item_Servico->afterDelete = [this](db::Query&) {
        Q_Item_Servico->applyUpdates();
        Q_Item_Servico->commitUpdates();
        GerarTributacaoNota(0);
    };

    // This list is read-only here; titles are changed through TF_Titulo_Receber_Novo or by direct
    // statements, and the query is then reopened. The note's titles are picked with IN rather than
    // a join, so a title related twice to the same note appears once. DATA_LIQUIDACAO is the same
    // date as DATA_BAIXA under a second name.
    Q_Titulo_Receber = novaQuery(
        "SELECT T.*, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, EMP.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO_TITULO,\n"
        "       SUBSTR(KORVA_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       EO.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, T.DATA_BAIXA DATA_LIQUIDACAO,\n"
        "       NVL(T.VALOR - T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO, IND.DESCRICAO DESCRICAO_INDICE,\n"
        "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n"
        "  FROM KORVA_FIN.TITULO_RECEBER T\n"
        // Titles without a species or commitment row are still the note's receivables, so they are listed.
        "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
        "T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN KORVA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EO ON EO.CODIGO_EMPRESA = T.CODIGO_EMPRESA_ORIGEM\n"
        "  LEFT JOIN KORVA_FIN.INDICE IND ON IND.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
        "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                                         WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)\n"
        " ORDER BY T.DATA_VENCIMENTO");
    DS_Titulo_Receber = new db::DataSource(Q_Titulo_Receber);
    Q_Titulo_Receber->afterOpen = [this](db::Query&) { Q_Titulo_ReceberAfterOpen(); };

    // The tax type is also kept in the table's older column of the same meaning.
    UPD_Tributacao = db::keyedUpdate("KORVA_FIS.TRIBUTACAO_SAIDA", "SEQUENCIAL_TRIBUTACAO_SAIDA",
                                     kColunasTributacao, {{"TIPO_IMPOSTO", ":CODIGO_TIPO_IMPOSTO"}});
    // Two kinds of lines in one list. The first half reads stored lines and brings their key. The
    // second is computed from the items when :REFORMA is 1, one line per nature, tax and rate,
    // with a null key and ORIGEM 'A': two items of the same nature and CBS rate with bases 100 and
    // 50 give one CBS line with base 150, while different rates give two lines.
    // Q_TributacaoAfterScroll uses ORIGEM to lock such lines.
    Q_Tributacao = novaQuery(
        "SELECT T.SEQUENCIAL_TRIBUTACAO_SAIDA, T.SEQUENCIAL_NOTA_SAIDA, T.CODIGO_NATUREZA_OPERACAO, "
        "T.CODIGO_TIPO_IMPOSTO,\n"
        "       T.CODIGO_TIPO_TRIBUTACAO, T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_DEBITADO, T.OBSERVACOES, "
        "T.ALIQUOTA_ICMS_CORRESP,\n"
        "       T.ORIGEM, DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 5, "
        "'Substituição')\n"
        "       DESCRICAO_TIPO_TRIBUTACAO, TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO,\n"
        "       N.CODIGO_NATUREZA_OPERACAO || ' - ' || N.NOME CODIGO_NOME_NATUREZA_OPERACAO, N.NOME "
        "NOME_NATUREZA_OPERACAO\n"
        "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T\n"
        "  JOIN KORVA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "  JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "UNION ALL\n"
        "SELECT NULL, I.SEQUENCIAL_NOTA_SAIDA, I.CODIGO_NATUREZA_OPERACAO, NULL, 1, "
        "SUM(NVL(I.BASE_CALCULO_IBS_CBS, 0)),\n"
        "       X.ALIQUOTA, SUM(DECODE(X.TIPO, 'IBS', NVL(I.VALOR_IBS, 0), NVL(I.VALOR_CBS, 0))), NULL, "
        "NULL, 'A', 'Tributado',\n"
        "       X.TIPO, N.CODIGO_NATUREZA_OPERACAO || ' - ' || N.NOME, N.NOME\n"
        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
        "  JOIN (SELECT 'IBS' TIPO, I2.SEQUENCIAL_ITEM_NOTA_SERVICO ID, NVL(I2.ALIQUOTA_EFETIVA_IBS_UF, 0) "
        "ALIQUOTA\n"
        "          FROM KORVA_MAT.ITEM_NOTA_SERVICO I2\n"
        "        UNION ALL SELECT 'CBS', I3.SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(I3.ALIQUOTA_EFETIVA_CBS, 0)\n"
        "          FROM KORVA_MAT.ITEM_NOTA_SERVICO I3) X ON X.ID = I.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = "
        "I.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND :REFORMA = 1\n"
        " GROUP BY I.SEQUENCIAL_NOTA_SAIDA, I.CODIGO_NATUREZA_OPERACAO, X.TIPO, X.ALIQUOTA, "
        "N.CODIGO_NATUREZA_OPERACAO, N.NOME",
        UPD_Tributacao);
    DS_Tributacao = new db::DataSource(Q_Tributacao);
    // Formats are set after opening because the fields come with the result; findField lets a
    // column that is not there pass. The scroll handler is called by hand so that the change and
    // delete buttons are right even when the list opens empty.
    Q_Tributacao->afterOpen = [this](db::Query& q) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_DEBITADO"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
        if (db::Field* f = q.findField("ALIQUOTA")) f->setDisplayFormat(",0.0000");
        Q_TributacaoAfterScroll();
    };
    Q_Tributacao->afterInsert = [this](db::Query&) { Q_TributacaoAfterInsert(); };
    Q_Tributacao->afterScroll = [this](db::Query&) { Q_TributacaoAfterScroll(); };
    Q_Tributacao->beforePost = [this](db::Query&) { Q_TributacaoBeforePost(); };

    // The rows come from VALIDAR_NOTA_AVULSA, which Verifica_Divergencias runs before it counts
    // them. The window just shows them and does not edit them.
    Q_Divergencias = novaQuery(
        "SELECT * FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = "
        ":SEQUENCIAL_NOTA_SAIDA");
    DS_Divergencias = new db::DataSource(Q_Divergencias);
    // The first half lists documents known to the system by their id, the second those known by
    // access key alone. From a 44-digit key the model is taken at positions 21-22, the series at
    // 23-25 and the number at 26-34. A key of another length yields nulls for the three, so
    // TO_NUMBER is not run on a cut-off text.
    Q_NotaSaidaDocumentos = novaQuery(
        "SELECT DISTINCT M.CODIGO MODELO, DECODE(NF.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO_DOCUMENTO, "
        "NF.ESPECIE, NF.SERIE,\n"
        "       NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO, "
        "D.ID_NOTA_SAIDA_DOCUMENTOS\n"
        "  FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS D JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = "
        "D.ID_NOTA_FISCAL_REFERENCIADA\n"
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = "
        "NF.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "UNION\n"
        "SELECT DECODE(LENGTH(D.CHAVE_ACESSO), 44, SUBSTR(D.CHAVE_ACESSO, 21, 2)), 'Terceiro', 'NFe',\n"
        "       DECODE(LENGTH(D.CHAVE_ACESSO), 44, SUBSTR(D.CHAVE_ACESSO, 23, 3)),\n"
        "       DECODE(LENGTH(D.CHAVE_ACESSO), 44, TO_NUMBER(SUBSTR(D.CHAVE_ACESSO, 26, 9))), NULL, NULL, "
        "NULL,\n"
        "       D.CHAVE_ACESSO, D.ID_NOTA_SAIDA_DOCUMENTOS\n"
        "  FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND D.ID_NOTA_FISCAL_REFERENCIADA IS NULL "
        "AND D.CHAVE_ACESSO IS NOT NULL");
    DS_NotaSaidaDocumentos = new db::DataSource(Q_NotaSaidaDocumentos);
    Q_NotaSaidaDocumentos->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("VALOR_TOTAL")) f->setDisplayFormat("##,###,##0.00");
    };
    UPD_Container =
        db::keyedUpdate("KORVA_MAT.NOTA_SAIDA_ORDEM_SERVICO", "ID_NOTA_SAIDA_ORDEM_SERVICO",
                        {"SEQUENCIAL_NOTA_SAIDA", "NUMERO_OS", "NUMERO_CONTAINER", "TIPO_CONTAINER"});
    // Unlike the receivables, containers are edited through this query with cached updates.
    // Ordering by the key, which comes from a sequence, keeps a row in its place when its numbers
    // are changed.
    Q_Container = novaQuery(
        "SELECT * FROM KORVA_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = "
        ":SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY ID_NOTA_SAIDA_ORDEM_SERVICO",
        UPD_Container);
    DS_Container = new db::DataSource(Q_Container);
    Q_Container->afterInsert = [this](db::Query&) { Q_ContainerAfterInsert(); };
    Q_Container->afterOpen = [this](db::Query&) { Q_ContainerAfterOpen(); };
    Q_Container->beforePost = [this](db::Query&) { Q_ContainerBeforePost(); };
    // Opened by FormShow for the note's own company. It may be empty for a company without a
    // parameters row, so its readers test isEmpty first. VERSAO_XML_NFE falls back to 3.10 and
    // decides how many freight modalities are offered.
    Q_Parametros = novaQuery(
        "SELECT IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, ESPECIE, "
        "CONTROLA_NUMERACAO_NOTA,\n"
        "       SERIE_NFE_SAI_PRODUTOR_RURAL, ESPECIE_NFE_SAI_PRODUTOR_RURAL, NVL(VERSAO_XML_NFE, '3.10') "
        "VERSAO_XML_NFE\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Layouts up to 3 know the modalities 0 to 4 and 9; later ones every row.
    Q_ModalidadeFrete = novaQuery(
        "SELECT DECODE(M.CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F', TO_CHAR(M.CODIGO_MODALIDADE_FRETE)) CODIGO,\n"
        "       M.CODIGO_MODALIDADE_FRETE || ' - ' || SUBSTR(M.DESCRICAO, 1, 120) DESCRICAO\n"
        "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE M\n"
        " WHERE M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3\n"
        " ORDER BY M.CODIGO_MODALIDADE_FRETE");
    DS_ModalidadeFrete = new db::DataSource(Q_ModalidadeFrete);
    // Reads the state from the stored note, not from the header being typed. A state changed on
    // screen therefore counts for the nature-of-operation checks once the header has been saved,
    // which happens before an item or a tax line is added.
    Q_UF = novaQuery(
        "SELECT UF UF_CLIENTE_FORNECEDOR FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = "
        ":SEQUENCIAL_NOTA_SAIDA");

    // The header, the tabs and then the menus: montaMenus captures pointers to buttons that
    // montaAbas creates, so calling it earlier would forward menu clicks to null buttons.
    montaCabecalho();
    montaAbas();
    montaMenus();
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    // The row editors get this window as their parent and use its queries. They are plain pointers
    // released by the destructor before the queries go.
    item_ = new TF_Nota_Avulsa_Detalhe_Item(this);
    tributacao_ = new TF_Nota_Avulsa_Detalhe_Tributacao(this);
    container_ = new TF_Nota_Avulsa_Detalhe_Container(this);
    FirstTabField = DBEdit4;
    finishCreate();
}

// Things are released from the user to the used: first the row editors, which work on the queries,
// then the data sources, then the queries they point to, and last the update objects that the
// cached queries hold. Keep that order when a query is added, and add it and its data source to
// these lists.
TF_Nota_Avulsa_Detalhe::~TF_Nota_Avulsa_Detalhe() {
    delete item_;
    delete tributacao_;
    delete container_;
    if (F_Nota_Avulsa_Detalhe == this) F_Nota_Avulsa_Detalhe = nullptr;
    runDestroy();
    for (db::DataSource* d : {DS_Item_Servico, DS_Titulo_Receber, DS_Tributacao, DS_Divergencias,
                              DS_NotaSaidaDocumentos, DS_Container, DS_ModalidadeFrete})
        delete d;
    for (db::Query* q : {Q_Item_Servico, Q_Titulo_Receber, Q_Tributacao, Q_Divergencias,
                         Q_NotaSaidaDocumentos, Q_Container, Q_Parametros, Q_UF, Q_ModalidadeFrete})
        delete q;
    delete Upd_Item_Servico;
    delete UPD_Tributacao;
    delete UPD_Container;
}

// A reference to the browse window's own query, not a copy. What is written through it changes the
// row shown in the list, moving the list's current row changes the note edited here, and the
// browse window has to outlive this one.
db::Query& TF_Nota_Avulsa_Detalhe::nota() const { return *browser_->Q_Nota_Saida; }

// The guard used before header fields are written from an exit or a recalculation. A note that is
// merely being viewed is in another state, so such handlers leave it alone.
bool TF_Nota_Avulsa_Detalhe::emEdicao() const {
    const db::DataSetState s = nota().state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// Serves the child queries alike, because a parameter the statement does not have is skipped.
// :REFORMA follows the note's issue date rather than today's: for a date on which
// ReformaTributariaAtiva answers no it is 0 and Q_Tributacao returns stored lines alone. The
// header row must be current, since the key is read from it.
void TF_Nota_Avulsa_Detalhe::reabre(db::Query& q) {
    q.close();
    if (db::Param* p = q.params().find("SEQUENCIAL_NOTA_SAIDA"))
        p->setValue(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    if (db::Param* p = q.params().find("REFORMA"))
        p->setValue(ReformaTributariaAtiva(nota().fieldByName("DATA_EMISSAO").asDateTime().date()) ? 1 : 0);
    q.open();
}

// --- Construction ------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::montaCabecalho() {
    // Controls made through campo are bound to the header row and remembered in entradas_, the
    // list that HabilitaEdicao switches as a whole. A control added by hand has to be appended to
    // that list, or it would stay open when the window is locked.
    db::DataSource* ds = browser_->DS_Nota_Saida;
    auto campo = [&](QBoxLayout* linha, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        entradas_ << e;
        return e;
    };
    // Description fields are filled by the exit handlers and not typed, so they start disabled and
    // are left out of entradas_; HabilitaEdicao does not open them.
    auto descricao = [&](QBoxLayout* linha, const QString& coluna) {
        auto* e = new ui::DBEdit(this, "DBEditDesc_" + coluna);
        e->bind(ds, coluna);
        e->setEnabled(false);
        linha->addWidget(e, 1);
    };
    auto* barra = static_cast<QHBoxLayout*>(ToolBar1->layout());
    // One button with two modes, told apart by its caption: "Fec&har" closes the note, "&Reabrir"
    // reopens it. AtivaDesativaTela sets the caption, and b_conferir_notaClick, B_CancelaClick and
    // Q_ContainerAfterOpen compare it, so the text, accelerator mark included, is state. Changing
    // it in one place means changing it in them all.
    b_conferir_nota =
        CriaBotaoBarra(ToolBar1, barra, "b_conferir_nota", "Fec&har", "Efetua o Fechamento da Nota Fiscal");
    b_conferir_nota->onClick = [this](QObject*) { b_conferir_notaClick(); };
    B_Cancela = CriaBotaoBarra(ToolBar1, barra, "B_Cancela", "Cance&la", "Cancela a Nota Fiscal");
    B_Cancela->onClick = [this](QObject*) { B_CancelaClick(); };
    Fechar1 = PopupMenu1->addItem("Fechar1", "Fecha&r");
    // The menu item has no rule of its own: it passes the click to the button, and a disabled
    // button stops it.
    Fechar1->onClick = [this](QObject*) {
        if (b_conferir_nota->isEnabled()) b_conferir_nota->click();
    };

    PanelCabecalho = new ui::Panel(this, "PanelCabecalho");
    auto* cab = new QVBoxLayout(PanelCabecalho);
    Corpo->addWidget(PanelCabecalho);
    auto* l1 = ui::addRow(cab);
    DBEdit17 = campo(l1, "DBEdit17", "Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO");
    // The value on entry is kept so that DBEdit17Exit can tell a real change of category from a
    // mere pass through the field.
    DBEdit17->onEnter = [this](QObject*) { DBEdit17Enter(); };
    // Offers active categories that allow stand-alone notes. PERMISSAO_EMPRESA null or 0 opens the
    // category to every company; with 1 the company must be listed in CATEGORIA_PEDIDO_EMPRESA.
    // The :CODIGO_EMPRESA parameter is taken from the note by pesquisaGlobal because the names
    // match.
    b_categoria = botaoPesquisa(
        l1, "b_categoria", DBEdit17, QuandoF3::EdicaoHabilitado, true,
        porPesquisa(
            "SELECT C.DESCRICAO \"Descrição\", C.SEQUENCIAL_CATEGORIA_PEDIDO \"Número\" FROM "
            "KORVA_VEN.CATEGORIA_PEDIDO C\n"
            " WHERE C.PERMITE_NOTA_AVULSA = 1 AND C.ATIVA = 1\n"
            "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0\n"
            "        OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM "
            "KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
            "                                                  WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = "
            "C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "                                                    AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA)))\n"
            " ORDER BY C.DESCRICAO",
            2, false),
        [this] { DBEdit17Exit(); });
    descricao(l1, "DESCRICAO_CATEGORIA");
    DBEdit4 = campo(l1, "DBEdit4", "Espécie", "ESPECIE");
    DBEdit5 = campo(l1, "DBEdit5", "Série", "SERIE");
    // The number belongs to the pair of species and series, so leaving either field asks for a
    // suggestion again.
    DBEdit4->onExit = DBEdit5->onExit = [this](QObject*) { SugereNumeroNota(); };
    DBEditNota = campo(l1, "DBEditNota", "Nota", "NOTA_SAIDA");
    DBEditComplemento = campo(l1, "DBEditComplemento", "a", "NUMERO_COMPLEMENTO");
    DBCheckBoxManual = new ui::DBCheckBox(this, "DBCheckBoxManual", "Nota Impressa Manualmente");
    DBCheckBoxManual->bind(ds, "NOTA_MANUAL");
    DBCheckBoxManual->valueChecked = "1";
    DBCheckBoxManual->valueUnchecked = "0";
    l1->addWidget(DBCheckBoxManual);
    entradas_ << DBCheckBoxManual;
    auto* l2 = ui::addRow(cab);
    DBEditCliente = campo(l2, "DBEditCliente", "Cliente", "CODIGO_CLIENTE");
    // With EdicaoHabilitado, F3 needs both edit mode and an enabled button. Disabling the button
    // is thus enough to block the key as well, which is how the client of a note with receivables
    // is kept.
    b_cliente = botaoPesquisa(
        l2, "b_cliente", DBEditCliente, QuandoF3::EdicaoHabilitado, true,
        porPesquisa2(
            "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CNPJ\"\n"
            "  FROM KORVA_FIN.CLIENTE C JOIN KORVA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
            " ORDER BY 1",
            2, 1, 1),
        [this] { ClienteExit(); });
    descricao(l2, "RAZAO_SOCIAL_CLIENTE");
    DBEditPedido = campo(l2, "DBEditPedido", "Pedido", "NUMERO_PEDIDO");
    // The list offers the company's orders that have a SEQUENCIAL_ROMANEIO and are not in
    // situation F, C or R. A number typed by hand does not pass through this list; PedidoExit
    // looks it up and applies the company and situation conditions itself.
    b_pedido = botaoPesquisa(
        l2, "b_pedido", DBEditPedido, QuandoF3::Sempre, true,
        porPesquisa("SELECT P.DATA_EMISSAO \"Data Emissão\", P.NUMERO_PEDIDO \"Número\", "
                    "P.SEQUENCIAL_ROMANEIO \"Romaneio\"\n"
                    "  FROM KORVA_VEN.PEDIDO P\n"
                    " WHERE P.SEQUENCIAL_ROMANEIO IS NOT NULL AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                    "   AND NVL(P.SITUACAO, ' ') NOT IN ('F', 'C', 'R')\n"
                    " ORDER BY P.DATA_EMISSAO DESC",
                    2, false),
        [this] { PedidoExit(); });
    DBEditEmissaoPedido = new ui::DBEdit(this, "DBEditEmissaoPedido");
    DBEditEmissaoPedido->bind(ds, "EMISSAO_PEDIDO");
    DBEditEmissaoPedido->setEnabled(false);
    l2->addWidget(DBEditEmissaoPedido);
    // The property field sits in a panel of its own so that ClienteExit can show or hide it as one
    // piece, by the billing method and the company's branch of activity.
    pnlPropriedade = new ui::Panel(this, "pnlPropriedade");
    auto* lp = new QHBoxLayout(pnlPropriedade);
    lp->setContentsMargins(0, 0, 0, 0);
    l2->addWidget(pnlPropriedade);
    DBEditPropriedade = campo(lp, "DBEditPropriedade", "Propriedade", "ID_PROPRIEDADE_RURAL");
    // Properties are limited to those of the entity behind the note's client. PropriedadeExit
    // repeats the same condition for a typed code, so keep the two statements in step.
    b_propriedade =
        botaoPesquisa(lp, "b_propriedade", DBEditPropriedade, QuandoF3::Habilitado, true,
                      porPesquisa("SELECT P.ID_PROPRIEDADE_RURAL \"Código\", P.INSCRICAO_PRODUTOR "
                                  "\"Inscrição\", P.DESCRICAO \"Nome\",\n"
                                  "       P.ENDERECO \"Endereço\"\n"
                                  "  FROM KORVA_VEN.V_PROPRIEDADE_RURAL P\n"
                                  " WHERE P.ID_ENTIDADE = (SELECT C.ID_ENTIDADE FROM KORVA_FIN.CLIENTE C "
                                  "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
                                  "   AND P.DESCRICAO LIKE :WordSearch\n"
                                  " ORDER BY 1",
                                  1, true),
                      [this] { PropriedadeExit(); });
    descricao(lp, "DESCRICAO");
    auto* l3 = ui::addRow(cab);
    DBEditChave = campo(l3, "DBEditChave", "Chave de Acesso", "CHAVE_ACESSO_NFE");
    pnlAtividade = new ui::Panel(this, "pnlAtividade");
    auto* la = new QHBoxLayout(pnlAtividade);
    DBEditAtividade = campo(la, "DBEditAtividade", "Código Atividade", "CODIGO_ATIVIDADE_SERVICO");
    b_atividade = botaoPesquisa(
        la, "b_atividade", DBEditAtividade, QuandoF3::Habilitado, true,
        porPesquisa2(
            "SELECT CODIGO_ATIVIDADE \"Código\", DESCRICAO \"Descrição\" FROM KORVA_MAT.CODIGO_ATIVIDADE\n"
            " ORDER BY CODIGO_ATIVIDADE",
            1, 1, 1),
        [this] { AtividadeExit(); });
    l3->addWidget(pnlAtividade);
    // Starts hidden and is shown for categories whose NOTA_SERVICO_ELETRONICA is 1.
    // AjustaLayoutCategoria can show it; hiding it again is done when the category field is left.
    pnlAtividade->hide();
}

void TF_Nota_Avulsa_Detalhe::montaAbas() {
    // The fields of the tabs go through the same kind of helper as those of the header, so they
    // too are bound to the note's row and enter entradas_.
    db::DataSource* ds = browser_->DS_Nota_Saida;
    auto campo = [&](QBoxLayout* linha, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        entradas_ << e;
        return e;
    };
    // Grids made here are read-only: a row is changed through the buttons, whose editors and
    // handlers apply the checks. Typing straight into a cell would post without them.
    auto grade = [&](QBoxLayout* onde, const QString& nome, db::DataSource* fonte,
                     std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
        auto* g = new ui::DBGrid(this, nome);
        g->setDataSource(fonte);
        for (const auto& [campoGrade, titulo, largura] : colunas) g->addColumn(campoGrade, titulo, largura);
        g->setReadOnly(true);
        onde->addWidget(g, 1);
        return g;
    };
    // The action is captured by value, so it outlives this function. Unlike botaoPesquisa, this
    // helper does not add the button to entradas_; HabilitaEdicao names the buttons it switches.
    auto botao = [&](QBoxLayout* onde, const QString& nome, const QString& texto,
                     const std::function<void()>& acao) {
        auto* b = new ui::SpeedButton(this, nome, texto);
        b->onClick = [acao](QObject*) { acao(); };
        onde->addWidget(b);
        return b;
    };
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };

    TabCorpo = PageControl1->addPage("TabCorpo", "Corpo da Nota");
    auto* corpo = new QVBoxLayout(TabCorpo);
    DBMemoObservacoes = new ui::DBMemo(this, "DBMemoObservacoes");
    DBMemoObservacoes->bind(ds, "OBSERVACOES_CORPO");
    DBMemoObservacoesAdicionais = new ui::DBMemo(this, "DBMemoObservacoesAdicionais");
    DBMemoObservacoesAdicionais->bind(ds, "OBSERVACOES_ADICIONAIS");
    corpo->addWidget(new QLabel("Observações"));
    corpo->addWidget(DBMemoObservacoes);
    corpo->addWidget(new QLabel("Observações Adicionais"));
    corpo->addWidget(DBMemoObservacoesAdicionais);
    entradas_ << DBMemoObservacoes << DBMemoObservacoesAdicionais;
    auto* c1 = ui::addRow(corpo);
    auto* indice = campo(c1, "DBEditIndice", "Moeda", "CODIGO_INDICE");
    b_indice = botaoPesquisa(
        c1, "b_indice", indice, QuandoF3::Habilitado, true,
        porPesquisa(
            "SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM KORVA_FIN.INDICE ORDER BY 1", 2,
            false),
        [this] { IndiceExit(); });
    campo(c1, "DBEditDataSaida", "Saída", "DATA_SAIDA");
    campo(c1, "DBEditDataEmissao", "Emissão", "DATA_EMISSAO");
    auto* condicao = campo(c1, "DBEditCondicao", "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO");
    b_condicao =
        botaoPesquisa(c1, "b_condicao", condicao, QuandoF3::Edicao, true,
                      porPesquisa("SELECT DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                                  "  FROM KORVA_VEN.CONDICAO_PAGAMENTO ORDER BY 1",
                                  2, false),
                      [this] { CondicaoPagamentoExit(); });
    auto* especieCobranca = campo(c1, "DBEditEspecieCobranca", "Espécie Cobrança", "ID_ESPECIE_COBRANCA");
    // F3 here asks for edit mode alone, but the button's own handler returns when it is disabled,
    // so a locked window does not open the search by key either.
    b_especie_cobranca = botaoPesquisa(
        c1, "b_especie_cobranca", especieCobranca, QuandoF3::Edicao, true,
        porPesquisa("SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\",\n"
                    "       DECODE(TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À "
                    "Vista', '') \"Tipo\"\n"
                    "  FROM KORVA_FIN.ESPECIE_COBRANCA WHERE DESCRICAO LIKE :WordSearch ORDER BY 1",
                    2, true),
        [this] { EspecieCobrancaExit(); });
    // Shown by FormShow when the company's UTILIZA_SELO_FISCAL is 1; the edit mask of the field is
    // set in that case too.
    pnlSeloFiscal = new ui::Panel(this, "pnlSeloFiscal");
    auto* ls = new QHBoxLayout(pnlSeloFiscal);
    DBEditSelo = campo(ls, "DBEditSelo", "Selo Fiscal", "SELO_FISCAL");
    c1->addWidget(pnlSeloFiscal);
    auto* c2 = ui::addRow(corpo);
    campo(c2, "DBEditFrete", "Frete", "FRETE");
    campo(c2, "DBEditAliquotaFrete", "% Frete", "ALIQUOTA_FRETE");
    DBEditTotalProdutos = campo(c2, "DBEditTotalProdutos", "Total Produtos", "TOTAL_PRODUTOS");
    DBEdit24 = campo(c2, "DBEdit24", "Despesas Acessórias", "DESPESAS_ACESSORIAS");
    // The accessory expenses enter the note's total, so leaving the field calculates again:
    // apportionment, tax lines, then totals. The argument 1 allows a question: with NF-e not in
    // use and no tax line stored yet, the user is asked before lines are generated. Outside edit
    // mode nothing is touched.
    DBEdit24->onExit = [this](QObject*) {
        if (!emEdicao()) return;
        RateiaDesconto();
        GerarTributacaoNota(1);
        Calcula_Valores();
    };
    DBEditDescontoValor = campo(c2, "DBEditDescontoValor", "Desconto", "DESCONTO_VALOR");
    // The discount is a result of Calcula_Valores and is not typed. Since enabling whole panels
    // can open it again, HabilitaEdicao and FormShow disable it once more after they switch the
    // controls.
    DBEditDescontoValor->setEnabled(false);
    // The taxes and the note's total on a row of their own: ten totals side by side leave none room for
    // its value.
    c2->addStretch();
    c2 = ui::addRow(corpo);
    campo(c2, "DBEditValorIpi", "Valor IPI", "VALOR_IPI");
    campo(c2, "DBEditValorIcmsSt", "Valor ICMS ST", "VALOR_ICMS_ST");
    // This panel's visibility is more than layout: Calcula_Valores adds IBS and CBS to the note's
    // total when the panel is not hidden. AjustaPainelIBSCBS decides it.
    pnlIBSCBS = new ui::Panel(this, "pnlIBSCBS");
    auto* li = new QHBoxLayout(pnlIBSCBS);
    auto* ibs = campo(li, "DBEditTotalIbs", "Total IBS", "VALOR_TOTAL_IBS");
    auto* cbs = campo(li, "DBEditTotalCbs", "Total CBS", "VALOR_TOTAL_CBS");
    ibs->setEnabled(false);
    cbs->setEnabled(false);
    c2->addWidget(pnlIBSCBS);
    DBEditValorTotal = campo(c2, "DBEditValorTotal", "Valor Total", "VALOR_TOTAL");
    c2->addStretch();
    // Each total shows its whole value, as its format writes it.
    for (const char* nome : {"DBEditFrete", "DBEditAliquotaFrete", "DBEditTotalProdutos", "DBEdit24",
                             "DBEditDescontoValor", "DBEditValorIpi", "DBEditValorIcmsSt", "DBEditTotalIbs",
                             "DBEditTotalCbs", "DBEditValorTotal"})
        ui::roomFor(findChild<ui::DBEdit*>(nome), "99.999.999,99");
    pnlCupomFiscal = new ui::Panel(this, "pnlCupomFiscal");
    auto* lc = new QHBoxLayout(pnlCupomFiscal);
    DBEditECF = campo(lc, "DBEditECF", "ECF", "CODIGO_PDV");
    b_ecf = botaoPesquisa(
        lc, "b_ecf", DBEditECF, QuandoF3::Visivel, true,
        [this] {
            // pesquisaGlobal2 binds nothing from the note, so the company goes into the text. The
            // conversion through qint64 writes plain digits; a double such as 1234567 put through
            // QString::number directly would come out in exponent form with digits lost.
            return pesquisaGlobal2(
                "SELECT CODIGO_PDV \"Código\", NOME_PDV \"Nome\", MODELO \"Modelo\", NUMERO_SERIE \"Numero "
                "de Série\"\n"
                "  FROM KORVA_FIN.PDV WHERE CODIGO_EMPRESA = " +
                    QString::number(qint64(nota().fieldByName("CODIGO_EMPRESA").asFloat())) + "\n ORDER BY 1",
                1, 2, 1);
        },
        [this] { ECFExit(); });
    DBEditCupom = campo(lc, "DBEditCupom", "Cupom", "NUMERO_CUPOM_FISCAL");
    // The coupon lookup has its own click and F3 handlers instead of botaoPesquisa's, so the
    // button is not part of entradas_ and its result is handled by b_cupomClick.
    b_cupom = new ui::SpeedButton(this, "b_cupom", "...");
    b_cupom->onClick = [this](QObject*) { b_cupomClick(); };
    lc->addWidget(b_cupom);
    DBEditCupom->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        b_cupom->click();
    };
    // A number typed by hand no longer names the coupon chosen before.
    DBEditCupom->onKeyPress = [this](QObject*, QChar& ch) {
        if (ch.isDigit() && emEdicao()) nota().fieldByName("ID_NOTA_FISCAL_REFERENCIA").clear();
    };
    DBEditCupom->onExit = [this](QObject*) { DBEditCupomExit(); };
    DBEditDataCupom = campo(lc, "DBEditDataCupom", "Data Cupom", "DATA_EMISSAO_CUPOM_FISCAL");
    corpo->addWidget(pnlCupomFiscal);
    pnlCupomFiscal->hide();
    pnlNotaReferenciada = new ui::Panel(this, "pnlNotaReferenciada");
    auto* lr = new QHBoxLayout(pnlNotaReferenciada);
    DBEditEspecieReferenciada = campo(lr, "DBEditEspecieReferenciada", "Espécie", "ESPECIE_REFERENCIADA");
    DBEditSerieReferenciada = campo(lr, "DBEditSerieReferenciada", "Série", "SERIE_REFERENCIADA");
    DBEditNotaReferenciada =
        campo(lr, "DBEditNotaReferenciada", "Nota Referenciada", "NUMERO_NOTA_REFERENCIADA");
    DBEditNotaReferenciada->onExit = [this](QObject*) { NotaReferenciadaExit(); };
    // Built by hand because choosing a note fills five header fields, while botaoPesquisa puts a
    // value into one. It is appended to entradas_ explicitly so that it is locked with the rest.
    B_Nota_Referencia = new ui::SpeedButton(this, "B_Nota_Referencia", "...");
    lr->addWidget(B_Nota_Referencia);
    entradas_ << B_Nota_Referencia;
    B_Nota_Referencia->onClick = [this](QObject*) { B_Nota_ReferenciaClick(); };
    // F3 opens the search while the note is in edit or insert and the button is enabled. Setting
    // key to 0 marks the key as used; otherwise it is left for others to handle.
    DBEditNotaReferenciada->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !emEdicao() || !B_Nota_Referencia->isEnabled()) return;
        key = 0;
        B_Nota_Referencia->click();
    };
    campo(lr, "DBEditDataReferenciada", "Emissão", "DATA_EMISSAO_REFERENCIADA");
    GroupBox2 = new ui::GroupBox(this, "GroupBox2", "Nota Referenciada");
    auto* lg = new QHBoxLayout(GroupBox2);
    RadioFinalidade = new ui::DBRadioGroup(this, "RadioFinalidade", "Finalidade Emissão");
    // The two labels store "2" and "3" in FINALIDADE_EMISSAO, in this order. DBEdit17Exit puts "2"
    // when the field is empty or holds "1", so the group does not show up without a choice.
    RadioFinalidade->setItems({"Complemento", "Ajuste"});
    RadioFinalidade->setValues({"2", "3"});
    RadioFinalidade->bind(ds, "FINALIDADE_EMISSAO");
    lg->addWidget(RadioFinalidade);
    lr->addWidget(GroupBox2);
    corpo->addWidget(pnlNotaReferenciada);
    // The referenced-note panel and its group start hidden; AjustaLayoutCategoria shows them for
    // complement categories, and DBEdit17Exit reads the panel's state to know that defaults are
    // needed.
    pnlNotaReferenciada->hide();
    GroupBox2->hide();

    TabTransporte = PageControl1->addPage("TabTransporte", "Transportador/Volumes");
    auto* tr = new QVBoxLayout(TabTransporte);
    pnlEmbarque = new ui::Panel(this, "pnlEmbarque");
    auto* le = new QHBoxLayout(pnlEmbarque);
    DBEditPorto = campo(le, "DBEditPorto", "Porto Embarque", "SEQUENCIAL_PORTO");
    b_porto = botaoPesquisa(
        le, "b_porto", DBEditPorto, QuandoF3::Habilitado, true,
        porPesquisa("SELECT SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.PORTO\n"
                    " WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO",
                    1, true),
        [this] { PortoExit(); });
    tr->addWidget(pnlEmbarque);
    // Shown when the category's SUB_OPERACAO is "EXP", both by FormShow and when the category
    // field is left.
    pnlEmbarque->hide();
    auto* t1 = ui::addRow(tr);
    DBEditTransportadora = campo(t1, "DBEditTransportadora", "Transportadora", "SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = botaoPesquisa(
        t1, "b_transportadora", DBEditTransportadora, QuandoF3::EdicaoHabilitado, true,
        porPesquisa(
            "SELECT T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
            "  FROM KORVA_VEN.TRANSPORTADORA T JOIN KORVA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
            " WHERE T.RAZAO_SOCIAL LIKE :WordSearch ORDER BY 1",
            2, true),
        [this] { TransportadoraExit(); });
    DBEditEspecieVolumes = campo(t1, "DBEditEspecieVolumes", "Espécie Volumes", "ESPECIE_VOLUMES");
    DBEditPlaca = campo(t1, "DBEditPlaca", "Placa", "PLACA_VEICULO");
    DBEditUfPlaca = campo(t1, "DBEditUfPlaca", "UF", "UF_PLACA");
    auto* t2 = ui::addRow(tr);
    DBEditVolumes = campo(t2, "DBEditVolumes", "Volumes", "QUANTIDADE_VOLUMES");
    DBEditPesoLiquido = campo(t2, "DBEditPesoLiquido", "Peso Líquido", "PESO_LIQUIDO");
    DBEditPesoBruto = campo(t2, "DBEditPesoBruto", "Peso Bruto", "PESO_BRUTO");
    DBEditPesagem = campo(t2, "DBEditPesagem", "Pesagem", "ID_PESAGEM");
    // Keeps the weighing number found on entry, so that PesagemExit fetches weights and plate just
    // when the number has changed and values corrected by hand survive a pass through the field.
    DBEditPesagem->onEnter = [this](QObject*) { pesagemAnterior = nota().fieldByName("ID_PESAGEM").asFloat(); };
    // The search is opened without moving the focus to the field, so a click on the button does
    // not run the field's onEnter and pesagemAnterior keeps the number of the last entry. A chosen
    // weighing that differs from it is then fetched by PesagemExit.
    b_pesagem = botaoPesquisa(
        t2, "b_pesagem", DBEditPesagem, QuandoF3::Sempre, false,
        porPesquisa("SELECT PLACA \"Placa\", UF_PLACA \"UF\", ID_PESAGEM \"Pesagem\", DATA_CRIACAO \"Data\",\n"
                    "       OBSERVACAO \"Observação\"\n"
                    "  FROM KORVA_PEC.PESAGEM\n"
                    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(PESO_BRUTO, 0) > 0 AND NVL(CANCELADO, 0) = 0\n"
                    " ORDER BY DATA_CRIACAO DESC, ID_PESAGEM",
                    3, false),
        [this] { PesagemExit(); });
    ComboTipoFrete = ui::labelled(t2, "Frete", new ui::DBLookupComboBox(this, "ComboTipoFrete"), 1);
    ComboTipoFrete->bind(ds, "TIPO_FRETE");
    // What is stored in TIPO_FRETE is the list's CODIGO: modalities 0 and 1 become the letters C
    // and F, the others their number as text. With VERSAO_XML_NFE '3.10' the first character gives
    // 3, which is not above 3, so modalities 0 to 4 and 9 are offered; '4.00' gives 4 and the
    // whole table.
    ComboTipoFrete->setListSource(DS_ModalidadeFrete, "CODIGO", "DESCRICAO");
    entradas_ << ComboTipoFrete;
    DBEditLocalEntrega = campo(t2, "DBEditLocalEntrega", "Local Entrega", "SEQUENCIAL_LOCAL_ENTREGA");
    // The key is the eighth and last column of this list, hence the 8. A column added before it
    // would shift the value written into the note.
    b_local_entrega =
        botaoPesquisa(t2, "b_local_entrega", DBEditLocalEntrega, QuandoF3::Habilitado, false,
                      porPesquisa("SELECT RAZAO_SOCIAL \"Nome\", ENDERECO \"Endereço\", NUMERO_MUNICIPIO "
                                  "\"Nrº\", BAIRRO_MUNICIPIO \"Bairro\",\n"
                                  "       NOME_MUNICIPIO \"Cidade\", CEP \"Cep\", NOME_PAIS \"País\", "
                                  "SEQUENCIAL_LOCAL_ENTREGA \"ID\"\n"
                                  "  FROM KORVA_FIN.V_LOCAL_ENTREGA WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE",
                                  8, false),
                      [this] { LocalEntregaExit(); });
    // Visible when NotaExigeGTA finds a live-animal item for a company that sends the guide. Items
    // can change that, so it is decided at show and again whenever the transport tab is opened.
    GroupGTA = new ui::GroupBox(this, "GroupGTA", " Guia de Trânsito Animal ");
    auto* lgta = new QHBoxLayout(GroupGTA);
    campo(lgta, "DBEditGtaNumero", "Número", "GTA_NUMERO");
    campo(lgta, "DBEditGtaSerie", "Série", "GTA_SERIE");
    DBEditGtaUf = campo(lgta, "DBEditGtaUf", "UF", "GTA_UF");
    b_gta_uf = botaoPesquisa(
        lgta, "b_gta_uf", DBEditGtaUf, QuandoF3::Habilitado, true,
        porPesquisa("SELECT UF \"UF\", NOME \"Descrição\" FROM KORVA_MAT.ESTADO WHERE NOME LIKE :WordSearch\n"
                    " ORDER BY NOME",
                    1, true),
        [this] { GtaUfExit(); });
    tr->addWidget(GroupGTA);
    tr->addStretch();

    TabItens = PageControl1->addPage("TabItens", "Itens");
    auto* it = new QVBoxLayout(TabItens);
    auto* bi = ui::addRow(it);
    // The three item buttons share one method and differ by its argument: 0 adds, 1 changes, 2
    // deletes. A double click on the grid counts as a change.
    b_add_item = botao(bi, "b_add_item", "&Adiciona", [this] { b_add_itemClick(0); });
    b_modifica_item = botao(bi, "b_modifica_item", "&Modifica", [this] { b_add_itemClick(1); });
    b_exclui_item = botao(bi, "b_exclui_item", "&Exclui", [this] { b_add_itemClick(2); });
    bi->addStretch();
    GridItens = grade(it, "GridItens", DS_Item_Servico,
                      {{"CONTADOR", "Item", 40},
                       {"DESCRICAO", "Descrição", 200},
                       {"QUANTIDADE", "Quantidade", 84},
                       {"PESO", "Peso", 84},
                       {"VALOR_UNITARIO", "Valor Unitário", 90},
                       {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 110},
                       {"DESPESAS_ACESSORIAS", "Despesas Acessórias", 132},
                       {"DESCONTO_VALOR", "Descontos", 70},
                       {"VALOR_TOTAL", "Valor Total", 90},
                       {"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
                       {"INSS", "INSS", 40},
                       {"IRRF", "IRRF", 40},
                       {"ISS", "ISS", 40},
                       {"IPI", "IPI", 40},
                       {"ICMS", "ICMS", 40},
                       {"REDUCAO_BASE_ICMS", "Redução", 60}});
    GridItens->onDblClick = [this](QObject*) { b_add_itemClick(1); };

    TabTitulos = PageControl1->addPage("TabTitulos", "Títulos");
    auto* ti = new QVBoxLayout(TabTitulos);
    auto* bt = ui::addRow(ti);
    b_add_titulo = botao(bt, "b_add_titulo", "A&diciona", [this] { b_add_tituloClick(); });
    b_modifica_titulo = botao(bt, "b_modifica_titulo", "M&odifica", [this] { b_modifica_tituloClick(); });
    b_exclui_titulo = botao(bt, "b_exclui_titulo", "E&xclui", [this] { b_exclui_tituloClick(); });
    bt->addStretch();
    GridTitulos = grade(ti, "GridTitulos", DS_Titulo_Receber,
                        {{"CODIGO_ESPECIE", "Esp.", 40},
                         {"NUMERO_TITULO", "Título", 80},
                         {"CODIGO_CLIENTE", "Cliente", 60},
                         {"CODIGO_EMPENHO", "Empenho", 60},
                         {"DATA_EMISSAO", "Emissão", 80},
                         {"DATA_VENCIMENTO", "Vencimento", 80},
                         {"DATA_VENCIMENTO_ORIGINAL", "Venc. Original", 96},
                         {"VALOR", "Valor", 80},
                         {"DATA_LIQUIDACAO", "Data Liquidação", 104},
                         {"DATA_BAIXA", "Data Baixa", 80},
                         {"VALOR_RECEBIDO", "Valor Baixa", 80},
                         {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 76}});
    // A double click does not pass through the button, so the button's state is tested here;
    // otherwise a title could be opened on a locked note.
    GridTitulos->onDblClick = [this](QObject*) {
        if (b_modifica_titulo->isEnabled()) b_modifica_tituloClick();
    };

    TabTributacao = PageControl1->addPage("TabTributacao", "Tributação");
    auto* tb = new QVBoxLayout(TabTributacao);
    auto* btb = ui::addRow(tb);
    B_Adiciona_Trib = botao(btb, "B_Adiciona_Trib", "Adi&ciona", [this] { B_Adiciona_TribClick(); });
    B_Modifica_Trib = botao(btb, "B_Modifica_Trib", "Modi&fica", [this] { B_Modifica_TribClick(); });
    B_Exclui_Trib = botao(btb, "B_Exclui_Trib", "Exclu&i", [this] { B_Exclui_TribClick(); });
    b_ReprocessaTributacao =
        botao(btb, "b_ReprocessaTributacao", "Re&processar", [this] { b_ReprocessaTributacaoClick(); });
    b_ReprocessaTributacao->setToolTip("Exclui Tributação e Gera Novamente");
    btb->addStretch();
    GridTributacao = grade(tb, "GridTributacao", DS_Tributacao,
                           {{"CODIGO_NOME_NATUREZA_OPERACAO", "Natureza Operação", 200},
                            {"DESCRICAO_TIPO_IMPOSTO", "Tipo Imposto", 100},
                            {"DESCRICAO_TIPO_TRIBUTACAO", "Tipo Tributação", 100},
                            {"BASE_CALCULO", "Base Cálculo", 90},
                            {"ALIQUOTA", "Alíquota", 70},
                            {"IMPOSTO_DEBITADO", "Imposto Debitado", 116}});
    // Same test as for the titles, and it matters more here: the state of B_Modifica_Trib depends
    // on the current line, which may be one of the system's own.
    GridTributacao->onDblClick = [this](QObject*) {
        if (B_Modifica_Trib->isEnabled()) B_Modifica_TribClick();
    };

    TabDivergencias = PageControl1->addPage("TabDivergencias", "Divergências");
    auto* dv = new QVBoxLayout(TabDivergencias);
    GridDivergencias =
        grade(dv, "GridDivergencias", DS_Divergencias,
              {{"DESCRICAO", "Descrição", 300}, {"VALOR_A", "Valor A", 100}, {"VALOR_B", "Valor B", 100}});

    TabDocumentos = PageControl1->addPage("TabDocumentos", "Documentos Referenciados");
    auto* dc = new QVBoxLayout(TabDocumentos);
    auto* bd = ui::addRow(dc);
    bAdicionaDocumentosReferenciados = botao(bd, "bAdicionaDocumentosReferenciados", "A&diciona",
                                             [this] { bAdicionaDocumentosReferenciadosClick(); });
    bExcluiDocumentosReferenciados = botao(bd, "bExcluiDocumentosReferenciados", "E&xclui",
                                           [this] { bExcluiDocumentosReferenciadosClick(); });
    bd->addStretch();
    GridDocumentos = grade(dc, "GridDocumentos", DS_NotaSaidaDocumentos,
                           {{"MODELO", "Modelo", 40},
                            {"TIPO_DOCUMENTO", "Tipo", 60},
                            {"ESPECIE", "Espécie", 40},
                            {"SERIE", "Série", 40},
                            {"NUMERO_DOCUMENTO", "Documento", 80},
                            {"CATEGORIA", "Categoria", 70},
                            {"DATA_EMISSAO", "Emissão", 80},
                            {"VALOR_TOTAL", "Valor ", 80},
                            {"CHAVE_ACESSO", "Chave de Acesso", 300}});

    TabContainer = PageControl1->addPage("TabContainer", "Container");
    auto* ct = new QVBoxLayout(TabContainer);
    auto* bc = ui::addRow(ct);
    b_AddContainer = botao(bc, "b_AddContainer", "Inclui", [this] { b_AddContainerClick(); });
    b_AddContainer->setToolTip("Inclui Item");
    b_ModificaContainer = botao(bc, "b_ModificaContainer", "Altera", [this] { b_ModificaContainerClick(); });
    b_ModificaContainer->setToolTip("Altera Item");
    b_ExcluiContainer = botao(bc, "b_ExcluiContainer", "Exclui", [this] { b_ExcluiContainerClick(); });
    b_ExcluiContainer->setToolTip("Exclui Item");
    bc->addStretch();
    GridContainer = grade(ct, "GridContainer", DS_Container,
                          {{"NUMERO_OS", "Número OS", 100},
                           {"NUMERO_CONTAINER", "Número Container", 120},
                           {"TIPO_CONTAINER", "Tipo Container", 80}});
    // The double click calls the handler directly. It returns on an empty list, and
    // AtivaDesativaTela disables the grid itself on a closed note.
    GridContainer->onDblClick = [this](QObject*) { b_ModificaContainerClick(); };
}

void TF_Nota_Avulsa_Detalhe::montaMenus() {
    // A menu item repeats its button's click when the button is enabled, so rules about who may do
    // what are kept on the buttons and need no second copy for the menus. The button is captured
    // by pointer and must already exist.
    auto repassa = [](ui::MenuItem* item, ui::SpeedButton* botao) {
        item->onClick = [botao](QObject*) {
            if (botao->isEnabled()) botao->click();
        };
    };
    repassa(Adiciona1, b_add_item);
    repassa(Modifica1, b_modifica_item);
    repassa(Exclui1, b_exclui_item);
    ui::setPopupMenu(GridItens, PopupMenu2);
    PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
    Adiciona2 = PopupMenu3->addItem("Adiciona2", "A&diciona");
    Modifica2 = PopupMenu3->addItem("Modifica2", "M&odifica");
    Exclui2 = PopupMenu3->addItem("Exclui2", "E&xclui");
    repassa(Adiciona2, b_add_titulo);
    repassa(Modifica2, b_modifica_titulo);
    repassa(Exclui2, b_exclui_titulo);
    ui::setPopupMenu(GridTitulos, PopupMenu3);
    PopupMenu4 = new ui::PopupMenu(this, "PopupMenu4");
    Adiciona3 = PopupMenu4->addItem("Adiciona3", "Adi&ciona");
    Modifica3 = PopupMenu4->addItem("Modifica3", "Modi&fica");
    Exclui3 = PopupMenu4->addItem("Exclui3", "Exclu&i");
    Reprocessa1 = PopupMenu4->addItem("Reprocessa1", "Re&processar");
    repassa(Adiciona3, B_Adiciona_Trib);
    repassa(Modifica3, B_Modifica_Trib);
    repassa(Exclui3, B_Exclui_Trib);
    repassa(Reprocessa1, b_ReprocessaTributacao);
    // The tax menu takes the buttons' states at the moment it opens, so entries do not lag behind
    // a change made to the buttons alone.
    QObject::connect(PopupMenu4, &QMenu::aboutToShow, this, [this] { PopupMenu4Popup(); });
    ui::setPopupMenu(GridTributacao, PopupMenu4);
    for (ui::DBGrid* g : {GridItens, GridTitulos, GridTributacao})
        g->onTitleClick = [](ui::DBGrid& grade, int coluna) { OrdenaColunaGrid(grade, coluna); };
}

void TF_Nota_Avulsa_Detalhe::PopupMenu4Popup() {
    Adiciona3->setEnabled(B_Adiciona_Trib->isEnabled());
    Modifica3->setEnabled(B_Modifica_Trib->isEnabled());
    Exclui3->setEnabled(B_Exclui_Trib->isEnabled());
    Reprocessa1->setEnabled(b_ReprocessaTributacao->isEnabled());
}

void TF_Nota_Avulsa_Detalhe::HabilitaCupomFiscal() {
    // Does nothing while the coupon panel is hidden, so AjustaLayoutCategoria, which shows it, has
    // to run first, as FormShow does. isHidden is asked rather than isVisible because the panel
    // also counts as not visible when another tab is in front.
    if (pnlCupomFiscal->isHidden() || !emEdicao()) return;
    const QVariant situacao = BuscaValor("KORVA_NFE.NOTA_FISCAL", "SITUACAO", "ID_NOTA_FISCAL", "",
                                         nota().fieldByName("ID_NOTA_FISCAL").value());
    // Situation "A" of the linked fiscal note freezes the coupon fields. A note that has no fiscal
    // note yet gives an empty text, which differs from "A", so the fields are open.
    const bool habilita = situacao.toString() != "A";
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditECF, DBEditCupom, DBEditDataCupom, b_ecf})
        w->setEnabled(habilita);
}

// --- Show, save, close -------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::FormShow() {
    // Prepares the window for the current note. Settings and category flags are read first, then
    // the child queries are opened, then the layout follows the category, and the locking by
    // situation comes near the end because earlier steps enable controls. The transfer restriction
    // comes last of all and overrides the rest.
    db::Query& n = nota();
    // Read before the totals panel is adjusted further down: AjustaPainelIBSCBS compares the
    // server's date with it.
    Data_Inicio_Reforma_Tributaria = InicioReformaTributaria();
    TF_DetailGrid2::FormShow();
    // Read for the current company and used to decide about NF-e and the order fields.
    // EXIBIR_PEDIDO_NOTA_AVULSA has no NVL on purpose of the test below, where null means
    // something other than 0.
    const db::ResultSet p = conexao().select(
        "SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0), EXIBIR_PEDIDO_NOTA_AVULSA FROM "
        "KORVA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :E",
        {{"E", EmpresaAtual()}});
    // A company without a parameters row counts as not using NF-e, which also makes
    // GerarTributacaoNota take its cautious branch.
    utiliza_nfe = p.rows.isEmpty() ? 0 : p.rows[0].value(0).toInt();
    tipo_ambiente = p.rows.isEmpty() ? 0 : p.rows[0].value(1).toInt();
    // Until this is set, PageControl1Change ignores page changes, so those fired while the window
    // is being built save nothing.
    MainTable = &n;
    // Species, series and number as the note was opened. SugereNumeroNota gives this number back
    // when the user returns to the original pair.
    serie_inicial = n.fieldByName("SERIE").asString();
    especie_inicial = n.fieldByName("ESPECIE").asString();
    nota_inicial = n.fieldByName("NOTA_SAIDA").asFloat();
    const db::ResultSet c = conexao().select(
        "SELECT NVL(NFE_TRANSMITIDA_FORA_SISTEMA, 0), SUB_OPERACAO, NVL(OBRIGATORIO_TITULO_RECEBER, 0),\n"
        "       NVL(NOTA_TRANSFERENCIA_ICMS, 0) FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // value(0) of an empty result is an empty row, and its columns read as 0 or an empty text. A
    // new note without a category thus passes through with every flag off.
    const QVector<QVariant> cat = c.rows.value(0);
    // A note opened read-only (emitted) can be reopened only when its NF-e is transmitted outside the system.
    const bool foraDoSistema = cat.value(0).toInt() == 1;
    if (foraDoSistema) b_conferir_nota->setEnabled(true);
    Fechar1->setEnabled(true);
    pnlEmbarque->setVisible(cat.value(1).toString() == "EXP");
    vObrigatorioTituloReceber = cat.value(2).toInt();
    NFE_transferencia_icms = cat.value(3).toDouble();
    // Goes through ativaAba so that returning to the first tab does not run the page-change
    // handler, which would demand a client and save the note.
    ativaAba(TabCorpo);
    // Opening the items runs Q_Item_ServicoAfterOpen, which switches controls by the note's
    // situation. It comes before the finer adjustments below, which would otherwise be
    // overwritten.
    reabre(*Q_Item_Servico);
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(n.fieldByName("CODIGO_EMPRESA").value());
    Q_Parametros->open();
    Q_ModalidadeFrete->close();
    // The freight list depends on the layout version, so it is reopened after Q_Parametros, and
    // the combo reloads its entries from the new rows.
    Q_ModalidadeFrete->paramByName("VERSAO_XML_NFE")
        .setValue(Q_Parametros->isEmpty() ? QVariant("3.10") : Q_Parametros->fieldByName("VERSAO_XML_NFE").value());
    Q_ModalidadeFrete->open();
    ComboTipoFrete->reloadList();
    B_Cancela->setEnabled(n.fieldByName("SITUACAO_NOTA").asString() != "C");
    // Cancelling here is offered for notes transmitted outside the system whose SITUACAO is "I",
    // the letter Verifica_Divergencias gives them on closing. The same pair of lines runs after a
    // category change.
    B_Cancela->setVisible(NFeTrasmitidaForaSistema() && n.fieldByName("SITUACAO").asString() == "I");
    // Needs utiliza_nfe, tipo_ambiente and the open Q_Parametros, which is why it comes after
    // them. The argument false says that the window is being shown, not that the category has
    // changed.
    TravaNumeracao(false);
    pnlSeloFiscal->setVisible(!Q_Parametros->isEmpty() &&
                              Q_Parametros->fieldByName("UTILIZA_SELO_FISCAL").asInteger() == 1);
    if (!pnlSeloFiscal->isHidden()) n.fieldByName("SELO_FISCAL").setEditMask("0000000 0");
    const bool complemento = ValorConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO").toInt() == 1;
    mostraComRotulo({DBEditComplemento}, complemento);
    reabre(*Q_Titulo_Receber);
    reabre(*Q_Tributacao);
    n.fieldByName("PLACA_VEICULO").setEditMask("aaa 9a99;0;_");
    DBCheckBoxManual->setVisible(ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_A");
    // Three cases: 1 shows the order fields, 0 hides them, and null or a missing parameters row
    // leaves them as they stand.
    const QVariant exibePedido = p.rows.isEmpty() ? QVariant() : p.rows[0].value(2);
    if (!exibePedido.isNull() && (exibePedido.toInt() == 1 || exibePedido.toInt() == 0)) {
        // The order: its field with its label, its date and its lookup button.
        mostraComRotulo({DBEditPedido, DBEditEmissaoPedido, b_pedido}, exibePedido.toInt() == 1);
    }
    if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_E" &&
        n.state() == db::DataSetState::Insert)
        n.fieldByName("OBSERVACOES_ADICIONAIS")
            .setValue("ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00.");
    HabilitaCliente();
    AjustaLayoutCategoria();
    // Has to follow AjustaLayoutCategoria, which decides whether the coupon panel is on show at
    // all.
    HabilitaCupomFiscal();
    const QString situacao = n.fieldByName("SITUACAO").asString();
    AtivaDesativaTela(!(situacao == "G" || situacao == "I" || situacao == "C" || situacao == "R"));
    valida_cfop = int(n.fieldByName("VALIDA_CFOP").asInteger());
    DBEditDescontoValor->setEnabled(false);
    reabre(*Q_NotaSaidaDocumentos);
    // The container tab depends on the category alone, but its query is opened in either case, so
    // Q_Container is active for the handlers that ask whether it is empty.
    TabContainer->setTabVisible(CategoriaInformaOS(n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat()));
    reabre(*Q_Container);
    AjustaPainelIBSCBS();
    GroupGTA->setVisible(NotaExigeGTA(n.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()));
    // A new note is typed from where its header starts, the category, in the order the fields are shown.
    if (n.state() == db::DataSetState::Insert && DBEdit17->isEnabled() && isVisible()) DBEdit17->setFocus();
    // First everything is locked, then the number, the observations and the carrier's data are
    // opened again. In the reverse order the lock would win. The close button was locked too and
    // is given back when the category transmits outside the system.
    if (restricaoTransferencia) {
        HabilitaEdicao(false);
        LiberaTransferencia();
        if (foraDoSistema) b_conferir_nota->setEnabled(true);
    }
}

void TF_Nota_Avulsa_Detalhe::mostraComRotulo(const QList<QWidget*>& controles, bool visivel) {
    // A caption is found through its buddy, the field it was attached to, so hiding a field takes
    // its label along and no text is left standing alone. Labels attached to other controls are
    // not touched.
    QList<QWidget*> todos = controles;
    for (QLabel* l : findChildren<QLabel*>())
        if (controles.contains(l->buddy())) todos << l;
    for (QWidget* w : todos) w->setVisible(visivel);
}

void TF_Nota_Avulsa_Detalhe::B_NovoClick() {
    // The note shown before may have locked the client because it had receivables; a new note has
    // none, so the field is opened after the base class has inserted the row.
    TF_DetailGrid2::B_NovoClick();
    DBEditCliente->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe::B_GravaClick() {
    // Saves and closes in one transaction: the header's post, its write to the database and
    // whatever OnCommit adds are stored together. A transaction already open is joined, and it is
    // ended here as well, by the commit or the rollback.
    db::Query& n = nota();
    db::Database* base = n.database();
    if (!base->inTransaction()) base->startTransaction();
    try {
        // The post runs the browse window's checks, the apply sends the row, and OnCommit runs
        // between that and the commit. An exception from any of the three reaches the handlers
        // below and undoes them together.
        n.post();
        n.applyUpdates();
        if (OnCommit) OnCommit(0);
        if (base->inTransaction()) base->commit();
    } catch (const ui::Abort&) {
        // An Abort was already explained to the user, so it is passed on unchanged. The post may
        // have succeeded before the failure and left the row in browse state; going back to edit
        // lets the user correct the note and save again.
        if (base->inTransaction()) base->rollback();
        if (n.state() == db::DataSetState::Browse) n.edit();
        throw;
    } catch (const std::exception& e) {
        if (base->inTransaction()) base->rollback();
        if (n.state() == db::DataSetState::Browse) n.edit();
        throw std::runtime_error(e.what());
    }
    // The pending changes are cleared after the commit has succeeded. Clearing them before would
    // lose the row's changes if the transaction were rolled back, and a second save would find
    // nothing to send.
    n.commitUpdates();
    closeForm();
}

void TF_Nota_Avulsa_Detalhe::GravaIntermediaria() {
    // Used before child rows are added and before procedures that work on the stored note: the
    // header gets its row in the database, yet the user goes on editing. If Grava throws, the
    // calling action stops with it and no child is created.
    Grava();
    if (!emEdicao()) nota().edit();
}

void TF_Nota_Avulsa_Detalhe::FormClose() {
    db::Query& n = nota();
    if (!n.active() || n.isEmpty()) return;
    const QVariant seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // The offer is made when the category does not forbid titles (2), payment condition and
    // collection kind are filled in, no title is related to the note, and the note is stored. The
    // last test keeps a new note abandoned before its first save from getting a receivable.
    if (vObrigatorioTituloReceber != 2 && !n.fieldByName("CODIGO_CONDICAO_PAGAMENTO").isNull() &&
        !n.fieldByName("ID_ESPECIE_COBRANCA").isNull() &&
        conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
                        "SEQUENCIAL_NOTA_SAIDA = :N",
                        {{"N", seq}})
                .toInt() == 0 &&
        conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                        {{"N", seq}})
                .toInt() > 0) {
        if (ui::ask("Não existe título gerado para esta nota! Deseja gerar um título neste momento?") ==
            ui::mrYes)
            conexao().execute(
                "BEGIN KORVA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;",
                {{"SEQUENCIAL_NOTA_SAIDA", seq}});
    }
    // What was not saved is dropped here; the list is then read again so that it shows stored
    // values.
    if (n.state() != db::DataSetState::Browse) n.cancel();
    // The bookmark is taken before the query is closed and serves as second choice. Normally the
    // note is found again by its key, captured above; when the list no longer contains it, for
    // instance because its new situation is filtered out, the old position is used if it is still
    // valid.
    const db::Bookmark b = n.bookmark();
    n.close();
    n.open();
    if (n.locate("SEQUENCIAL_NOTA_SAIDA", seq)) return;
    if (n.bookmarkValid(b)) n.gotoBookmark(b);
}

void TF_Nota_Avulsa_Detalhe::ativaAba(ui::TabSheet* aba) {
    // The previous value is put back instead of false, so a call made while another programmed
    // change is under way does not switch the handler on too early.
    const bool antes = mudandoAba_;
    mudandoAba_ = true;
    PageControl1->setActivePage(aba);
    mudandoAba_ = antes;
}

void TF_Nota_Avulsa_Detalhe::PageControl1Change() {
    // Pages made active by code (and the pages added while the window is built) change nothing.
    if (mudandoAba_ || !MainTable || !nota().active()) return;
    db::Query& n = nota();
    // Without a client the note cannot go on to the other tabs. Going back uses ativaAba; a plain
    // page change would run this handler again and repeat the message.
    if (n.fieldByName("CODIGO_CLIENTE").asString().trimmed().isEmpty()) {
        ui::showMessage("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!");
        ativaAba(TabCorpo);
        return;
    }
    // Changing tabs saves the header, since the other tabs work with rows and procedures that
    // refer to the stored note. Editing resumes straight away.
    if (emEdicao()) {
        Grava();
        n.edit();
        // The stored values become the new starting point. Without this, SugereNumeroNota would
        // compare with the pair the window was opened with and could bring back a number the note
        // no longer has.
        serie_inicial = n.fieldByName("SERIE").asString();
        especie_inicial = n.fieldByName("ESPECIE").asString();
        nota_inicial = n.fieldByName("NOTA_SAIDA").asFloat();
    }
    ui::TabSheet* aba = PageControl1->activePage();
    if (aba == TabTributacao) {
        b_ReprocessaTributacao->setVisible(paisEmpresa() == 55);
    } else if (aba == TabTransporte) {
        GroupGTA->setVisible(NotaExigeGTA(n.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()));
    } else if (aba == TabTitulos) {
        reabre(*Q_Titulo_Receber);
        // The first visit to the titles tab generates the note's receivables when there are none
        // and the category does not forbid them. The list is read a second time because the
        // procedure writes behind the query's back.
        if (vObrigatorioTituloReceber != 2 && Q_Titulo_Receber->isEmpty()) {
            conexao().execute(
                "BEGIN KORVA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;",
                {{"SEQUENCIAL_NOTA_SAIDA", n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
            reabre(*Q_Titulo_Receber);
        }
    } else if (aba == TabDivergencias) {
        reabre(*Q_Divergencias);
    }
}

double TF_Nota_Avulsa_Detalhe::paisEmpresa() {
    // A null country code converts to 0, which equals none of the codes compared here, so such a
    // company gets neither the reprocess button nor the tax generation after an item's post.
    return conexao()
        .scalar(
            "SELECT P.CODIGO_PAIS FROM KORVA_FIS.EMPRESA E JOIN KORVA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
            " WHERE E.CODIGO_EMPRESA = :E",
            {{"E", nota().fieldByName("CODIGO_EMPRESA").value()}})
        .toDouble();
}

void TF_Nota_Avulsa_Detalhe::AtivaDesativaTela(bool Status) {
    // Caption and hint say what the next click will do: an open note can be closed, a locked one
    // reopened. The caption is also what the click handler reads to choose its branch.
    b_conferir_nota->setCaption(Status ? "Fec&har" : "&Reabrir");
    b_conferir_nota->setToolTip(Status ? "Efetua o Fechamento da Nota Fiscal" : "Reabri a Nota Fiscal");
    Fechar1->setCaption(Status ? "Fecha&r" : "&Reabrir");
    // Switches whole panels, which also touches controls with rules of their own. The lines below
    // and several callers then set those right again, so a call to this method should be followed
    // by, not preceded by, finer adjustments.
    HabilitaControles(PanelCabecalho, Status);
    HabilitaControles(PageControl1, Status);
    // Enabling the header must not free the client of a note that already has receivables.
    if (Status && Q_Titulo_Receber->active() && !Q_Titulo_Receber->isEmpty()) habilitaCampoCliente(false);
    GridContainer->setEnabled(Status);
    b_ModificaContainer->setEnabled(Status);
    b_ExcluiContainer->setEnabled(Status);
    // Enabling the tab must not free the system's own tax lines.
    Q_TributacaoAfterScroll();
}

void TF_Nota_Avulsa_Detalhe::HabilitaEdicao(bool habilita) {
    // Locks or opens typing as a whole, unlike AtivaDesativaTela, which follows the situation and
    // changes the close button. The exit button is not among the controls, so a locked window can
    // still be left.
    for (QWidget* w : entradas_) w->setEnabled(habilita);
    for (QWidget* w : std::initializer_list<QWidget*>{
             b_add_item, b_modifica_item, b_exclui_item, b_add_titulo, b_modifica_titulo, b_exclui_titulo,
             B_Adiciona_Trib, B_Modifica_Trib, B_Exclui_Trib, b_ReprocessaTributacao, B_Novo, B_Grava,
             b_conferir_nota})
        w->setEnabled(habilita);
    for (ui::MenuItem* m : {Novo1, Grava1, Adiciona1, Modifica1, Exclui1, Adiciona2, Modifica2, Exclui2, Adiciona3,
                            Modifica3, Exclui3, Reprocessa1})
        m->setEnabled(habilita);
    // Enabling the list would open the calculated discount, and the loop above frees the tax
    // buttons regardless of the current line; both are put right before returning.
    DBEditDescontoValor->setEnabled(false);
    Q_TributacaoAfterScroll();
}

void TF_Nota_Avulsa_Detalhe::LiberaTransferencia() {
    // Counterpart of HabilitaEdicao(false) for notes under the transfer restriction: just these
    // fields, saving, leaving and the carrier's data come back.
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEditNota, DBMemoObservacoes, DBMemoObservacoesAdicionais})
        w->setEnabled(true);
    // An enabled control is not enough when the field behind it is read-only, so the three fields
    // are released in the data set too.
    for (const char* c : {"NOTA_SAIDA", "OBSERVACOES_CORPO", "OBSERVACOES_ADICIONAIS"})
        nota().fieldByName(c).setReadOnly(false);
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    habilita_campos_transportadora();
}

void TF_Nota_Avulsa_Detalhe::habilita_campos_transportadora() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEditTransportadora, DBEditEspecieVolumes, DBEditVolumes,
                                         DBEditPesoLiquido, DBEditPesoBruto, DBEditPlaca, DBEditUfPlaca})
        w->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe::HabilitaCliente() {
    // Three outcomes: a note with titles has its client locked, one without titles has it open,
    // and one without titles in situation "I" is left as it is.
    reabre(*Q_Titulo_Receber);
    if (Q_Titulo_Receber->isEmpty() && nota().fieldByName("SITUACAO").asString() != "I")
        habilitaCampoCliente(true);
    else if (!Q_Titulo_Receber->isEmpty())
        habilitaCampoCliente(false);
}

void TF_Nota_Avulsa_Detalhe::NovoTituloReceberAfterInsert(db::Query& q) {
    // Runs after the receivables window's own insert defaults, so the values given here prevail.
    // SEQUENCIAL_NOTA_SAIDA carries the tie to the note, and client and currency index are copied
    // from the header as it stands at that moment.
    db::Query& n = nota();
    q.fieldByName("CODIGO_EMPRESA").setValue(browser_->empresaSelecionada());
    q.fieldByName("CODIGO_CLIENTE").setValue(n.fieldByName("CODIGO_CLIENTE").value());
    q.fieldByName("ORIGEM").setValue("F");
    q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    q.fieldByName("CODIGO_ESPECIE").setValue("DUP");
    q.fieldByName("CODIGO_INDICE").setValue(n.fieldByName("CODIGO_INDICE").value());
}

// --- Layout by category and numbering --------------------------------------------------------------

bool TF_Nota_Avulsa_Detalhe::CategoriaInformaOS(double categoria) {
    return conexao()
               .scalar(
                   "SELECT NVL(INFORMAR_OS_TERCEIRO, 0) FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE "
                   "SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                   {{"C", categoria}})
               .toInt() == 1;
}

bool TF_Nota_Avulsa_Detalhe::NotaExigeGTA(double notaSaida) {
    // Both conditions are needed: at least one stored item whose product is classified as a live
    // animal, and a company whose ENVIA_GTA_XML is 1. The classification is the product's, not the
    // one typed on the item, and an item not saved yet does not count.
    return conexao()
               .scalar(
                   "SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
                   "  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                   "  JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
                   "P.ID_CLASSIFICACAO_FISCAL\n"
                   "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                   "  JOIN KORVA_PEC.PARAMETROS PP ON PP.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
                   " WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND NVL(CF.ANIMAL_VIVO, 0) = 1 AND "
                   "NVL(PP.ENVIA_GTA_XML, 0) = 1",
                   {{"N", notaSaida}})
               .toInt() > 0;
}

void TF_Nota_Avulsa_Detalhe::AjustaPainelIBSCBS() {
    // Decided by the server's date, while the IBS and CBS lines in the tax list follow the note's
    // issue date through reabre. Calcula_Valores reads the panel's state, so this choice affects
    // the total of the note.
    const QDate hoje = DataHoraServidor().date();
    pnlIBSCBS->setVisible(ReformaTributariaAtiva(hoje) && hoje >= Data_Inicio_Reforma_Tributaria);
}

void TF_Nota_Avulsa_Detalhe::AjustaLayoutCategoria() {
    // Arranges window and flags by the note's category, both at show and after a category change.
    // The category's row is read afresh, so a flag changed by another user is seen the next time.
    db::Query& n = nota();
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(NOTA_COMPLEMENTO, 0), NVL(NOTA_SERVICO_ELETRONICA, 0), NVL(CUPOM_FISCAL_REFERENCIADO, "
        "0), OPERACAO,\n"
        "       NVL(INFORMAR_REF_NFE, 0), NVL(OBRIGATORIO_TITULO_RECEBER, 0), NVL(NFE_PRODUTOR_RURAL, 0)\n"
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    const QVector<QVariant> c = rs.rows.value(0);
    NOTA_SERVICO_ELETRONICA = c.value(1).toDouble();
    vObrigatorioTituloReceber = c.value(5).toInt();
    vCategoria = c.value(6).toInt();
    // Hidden first and shown again in the last branch alone: a complement or coupon category does
    // not offer the referenced-documents tab even if INFORMAR_REF_NFE is 1.
    TabDocumentos->setTabVisible(false);
    // OPERACAO goes into the note in edit or insert; viewing a note must not change it.
    if (emEdicao()) n.fieldByName("OPERACAO").setValue(c.value(3));
    if (NOTA_SERVICO_ELETRONICA == 1) pnlAtividade->show();
    // Coupon data typed under another category would stay in the note out of sight, so it is
    // emptied when the new category does not use it.
    auto limpaCupom = [&] {
        if (!emEdicao()) return;
        for (const char* f :
             {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            n.fieldByName(f).clear();
    };
    // The first matching branch wins. A category with both NOTA_COMPLEMENTO and
    // CUPOM_FISCAL_REFERENCIADO set to 1 gets the referenced-note panel, and its coupon fields are
    // cleared. The two panels are therefore not shown together, and the taller window makes room
    // for the one that is.
    if (c.value(0).toInt() == 1) {
        pnlNotaReferenciada->show();
        GroupBox2->show();
        pnlCupomFiscal->hide();
        resize(width(), 700);
        limpaCupom();
    } else if (c.value(2).toInt() == 1) {
        pnlCupomFiscal->show();
        pnlNotaReferenciada->hide();
        GroupBox2->hide();
        resize(width(), 700);
    } else {
        pnlNotaReferenciada->hide();
        GroupBox2->hide();
        pnlCupomFiscal->hide();
        resize(width(), 660);
        limpaCupom();
        TabDocumentos->setTabVisible(c.value(4).toInt() == 1);
    }
}

void TF_Nota_Avulsa_Detalhe::TravaNumeracao(bool aposTrocaCategoria) {
    // Number, species and series are locked when the company controls numbering or when NF-e is in
    // use with tipo_ambiente 1.
    const bool controla =
        !Q_Parametros->isEmpty() && Q_Parametros->fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger() == 1;
    const bool producao = utiliza_nfe == 1 && tipo_ambiente == 1;
    // After a category change, a category transmitted outside the system lifts the lock, because
    // such a note carries a number given elsewhere. At show this exception does not apply: with
    // numbering controlled, the fields open locked and are freed once the category is left.
    const bool trava = (controla || producao) && !(aposTrocaCategoria && NFeTrasmitidaForaSistema());
    for (ui::DBEdit* e : {DBEditNota, DBEdit4, DBEdit5}) e->setEnabled(!trava);
    // At show an unlocked note leaves the access key as other rules set it; after a category
    // change the key follows the lock both ways.
    if (trava || aposTrocaCategoria) DBEditChave->setEnabled(!trava);
    // Only at show: after a category change the focus moves on from the category field.
    if (!aposTrocaCategoria && trava && DBEdit17->isEnabled() && isVisible()) DBEdit17->setFocus();
}

void TF_Nota_Avulsa_Detalhe::DBEdit17Enter() {
    OldCategoria = nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat();
}

void TF_Nota_Avulsa_Detalhe::DBEdit17Exit() {
    // Leaving the category reloads its flags, numbers the note, fills the accounting defaults and
    // rearranges the window. The lookup button runs it too, so it can happen twice for one choice;
    // the comparison with OldCategoria and the insert state govern the numbering.
    db::Query& n = nota();
    const QVariant categoria = n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    // The description is looked up with the same conditions as the search list, so a typed
    // category that is inactive or not allowed for stand-alone notes gets an empty description.
    if (emEdicao())
        n.fieldByName("DESCRICAO_CATEGORIA")
            .setValue(BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                 "PERMITE_NOTA_AVULSA = 1 AND ATIVA = 1", categoria));
    NewCategoria = categoria.toDouble();
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(C.NOTA_SERVICO_ELETRONICA, 0), NVL(C.OBRIGATORIO_TITULO_RECEBER, 0), "
        "NVL(C.NFE_PRODUTOR_RURAL, 0),\n"
        "       NVL(C.NOTA_TRANSFERENCIA_ICMS, 0), C.SUB_OPERACAO, NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0), "
        "C.CODIGO_OBJETO_CUSTO, E.CODIGO_CONTA_CONTABIL\n"
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO C LEFT JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = "
        "C.CODIGO_EMPENHO\n"
        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", categoria}});
    const QVector<QVariant> c = rs.rows.value(0);
    NOTA_SERVICO_ELETRONICA = c.value(0).toDouble();
    vObrigatorioTituloReceber = c.value(1).toInt();
    NFE_PRODUTOR_RURAL = c.value(2).toDouble();
    NFE_transferencia_icms = c.value(3).toDouble();
    // A new note is numbered whenever the field is left, an existing one when the category really
    // changed: 12 left as 12 keeps its number, 12 changed to 15 gets species, series and number by
    // the rules of 15. GERA_DOC_SEM_VALIDADE_FISCAL equal to 1 selects the numbering without
    // fiscal validity.
    if (n.state() == db::DataSetState::Insert ||
        (n.state() == db::DataSetState::Edit && OldCategoria != NewCategoria)) {
        if (c.value(5).toInt() != 1)
            browser_->ValidarCategoria_ComValidacao();
        else
            browser_->ValidarCategoria_SemValidacao();
    }
    // The accounting account comes from the category's commitment and the cost object from the
    // category itself. They replace what the note held, also with empty values when the category
    // has none.
    if (emEdicao()) {
        n.fieldByName("CODIGO_CONTA_CONTABIL").setValue(c.value(7));
        n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(c.value(6));
        n.fieldByName("DESCRICAO_OBJETO_CUSTO")
            .setValue(
                BuscaValor("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "", c.value(6)));
    }
    B_Cancela->setEnabled(n.fieldByName("SITUACAO_NOTA").asString() != "C");
    B_Cancela->setVisible(NFeTrasmitidaForaSistema() && n.fieldByName("SITUACAO").asString() == "I");
    // The lock is decided after the numbering above has had its chance to fill the fields, and
    // with true so that a category transmitted outside the system can free them.
    TravaNumeracao(true);
    AjustaLayoutCategoria();
    // The panel was just set by AjustaLayoutCategoria and tells that the category is a complement.
    // The referenced species and series start as the note's own, the usual case, and values
    // already there are kept.
    if (!pnlNotaReferenciada->isHidden()) {
        if (n.fieldByName("ESPECIE_REFERENCIADA").asString().isEmpty())
            n.fieldByName("ESPECIE_REFERENCIADA").setValue(n.fieldByName("ESPECIE").value());
        if (n.fieldByName("SERIE_REFERENCIADA").asString().isEmpty())
            n.fieldByName("SERIE_REFERENCIADA").setValue(n.fieldByName("SERIE").value());
        if (PageControl1->activePage() == TabCorpo && DBEditNotaReferenciada->isEnabled() && isVisible())
            DBEditNotaReferenciada->setFocus();
        // "1" is replaced as well as empty, because the group offers "2" and "3" alone; a note
        // that refers to another one starts as a complement.
        const QString finalidade = n.fieldByName("FINALIDADE_EMISSAO").asString();
        if (finalidade == "1" || finalidade.isEmpty()) n.fieldByName("FINALIDADE_EMISSAO").setValue("2");
    }
    // vCategoria was set by AjustaLayoutCategoria a few lines above, so this must stay below that
    // call. Rural-producer notes take species and series from the company's parameters, over what
    // the numbering suggested.
    if (vCategoria == 1 && !Q_Parametros->isEmpty()) {
        n.fieldByName("ESPECIE").setValue(
            Q_Parametros->fieldByName("ESPECIE_NFE_SAI_PRODUTOR_RURAL").value());
        n.fieldByName("SERIE").setValue(Q_Parametros->fieldByName("SERIE_NFE_SAI_PRODUTOR_RURAL").value());
    }
    // This call can also hide the panel, which AjustaLayoutCategoria does not do: leaving a
    // service category takes the activity code away.
    pnlAtividade->setVisible(NOTA_SERVICO_ELETRONICA == 1);
    pnlEmbarque->setVisible(c.value(4).toString() == "EXP");
    TabContainer->setTabVisible(CategoriaInformaOS(NewCategoria));
}

void TF_Nota_Avulsa_Detalhe::SugereNumeroNota() {
    // Numbers are suggested when the note is being edited and the company controls numbering; in
    // other cases the typed number stands.
    if (!emEdicao() || Q_Parametros->isEmpty() ||
        Q_Parametros->fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger() != 1)
        return;
    db::Query& n = nota();
    const QString serie = n.fieldByName("SERIE").asString(), especie = n.fieldByName("ESPECIE").asString();
    // Back at the original pair the note gets its own number again instead of consuming a new one.
    // For a note 120 of series 1, typing series 2 suggests a number of series 2, and returning to
    // series 1 restores 120.
    if (serie == serie_inicial && especie == especie_inicial) {
        n.fieldByName("NOTA_SAIDA").setValue(nota_inicial);
        return;
    }
    // The browse window receives the way to find the number, not just the number, so that the save
    // can ask again if another workstation took it. Species and series are captured by value, as
    // they were when the suggestion was made.
    browser_->SugereNumero([this, especie, serie] { return browser_->ProximoNumeroLivre(especie, serie); });
}

// --- Header exits --------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::ClienteExit() {
    // Checks the client, fills what depends on it and decides about the rural property. Nothing
    // runs on a note that is merely being viewed, even though the field's exit fires there too.
    if (!emEdicao()) return;
    db::Query& n = nota();
    auto habilitaPropriedade = [this](bool habilita) {
        DBEditPropriedade->setEnabled(habilita);
        b_propriedade->setEnabled(habilita);
    };
    if (n.fieldByName("CODIGO_CLIENTE").asString().trimmed().isEmpty()) {
        habilitaPropriedade(false);
        // The field is not left without a client: the user is told why the focus stays.
        ui::showMessage("É necessário informar o Cliente! Por favor, verifique! (F3 pesquisa)", ui::MessageKind::Warning);
        throw ui::Abort();
    }
    const db::ResultSet rs = conexao().select(
        "SELECT RAZAO_SOCIAL, UF, ID_ENTIDADE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
        {{"C", n.fieldByName("CODIGO_CLIENTE").value()}});
    const QVector<QVariant> c = rs.rows.value(0);
    // Name and state are copied into the header's display fields before the activity check, so a
    // refused client is still shown by name when the message appears.
    n.fieldByName("RAZAO_SOCIAL_CLIENTE").setValue(c.value(0));
    n.fieldByName("ESTADO_CLIENTE").setValue(c.value(1));
    // An inactive entity is refused, and the Abort keeps the user from going on. A code that is
    // not in the client table gives entity 0 here, so the answer for it is whatever EntidadeAtiva
    // says of 0.
    if (EntidadeAtiva(c.value(2).toDouble()) == 0) {
        ui::showMessage(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            ui::MessageKind::Error);
        throw ui::Abort();
    }
    // Rural property: by the entity's relationships, or by the company's branch of activity.
    auto temRelacionamento = [&](int tipo) {
        // Tells whether the client's entity has a relationship of the given type code; one such
        // row is enough.
        return conexao()
                   .select(
                       "SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R\n"
                       "  JOIN KORVA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                       " WHERE R.ID_ENTIDADE = :E AND T.CODIGO_TIPO_ENTIDADE = :T",
                       {{"E", c.value(2)}, {"T", tipo}})
                   .rows.value(0)
                   .value(0)
                   .toInt() > 0;
    };
    // Shown first and hidden again in the last branch alone, so each of the other cases may assume
    // the panel is there. Under METODO_A type 9 opens the field; under other methods FRIG and SOAP
    // ask for type 5, AGRI opens it without a test, and other branches of activity do not show it.
    pnlPropriedade->show();
    if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_A") {
        habilitaPropriedade(temRelacionamento(9));
    } else {
        const QString ramo = RamoAtividadeEmpresa(n.fieldByName("CODIGO_EMPRESA").asFloat());
        if (ramo == "FRIG" || ramo == "SOAP")
            habilitaPropriedade(temRelacionamento(5));
        else if (ramo == "AGRI")
            habilitaPropriedade(true);
        else
            pnlPropriedade->hide();
    }
    // The note's state is the client's (the rural property's for the methods that take it).
    if (n.fieldByName("UF").asString().isEmpty() || n.state() == db::DataSetState::Insert)
        n.fieldByName("UF").setValue(c.value(1));
}

void TF_Nota_Avulsa_Detalhe::TransportadoraExit() {
    if (!emEdicao()) return;
    db::Query& n = nota();
    const QVariant t = n.fieldByName("SEQUENCIAL_TRANSPORTADORA").value();
    const db::ResultSet rs = conexao().select(
        "SELECT RAZAO_SOCIAL, NVL(ID_ENTIDADE, 0) FROM KORVA_VEN.TRANSPORTADORA WHERE "
        "SEQUENCIAL_TRANSPORTADORA = :T",
        {{"T", t}});
    n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue(rs.rows.value(0).value(0));
    // The carrier is optional: an empty or zero code just clears the name. A filled one must
    // belong to an active entity, and NVL turns a carrier without an entity into entity 0.
    if (!t.isNull() && t.toDouble() != 0 && EntidadeAtiva(rs.rows.value(0).value(1).toDouble()) == 0) {
        ui::showMessage(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            ui::MessageKind::Error);
        throw ui::Abort();
    }
}

void TF_Nota_Avulsa_Detalhe::PedidoExit() {
    // A typed order number is checked against the company and the situations still admitted. An
    // empty field is accepted, since the order is optional.
    db::Query& n = nota();
    const QString pedido = n.fieldByName("NUMERO_PEDIDO").asString().trimmed();
    if (!emEdicao() || pedido.isEmpty()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT DATA_EMISSAO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE "
        "NUMERO_PEDIDO = :P\n"
        "   AND CODIGO_EMPRESA = :E AND NVL(SITUACAO, ' ') NOT IN ('F', 'C', 'R')",
        {{"P", pedido}, {"E", n.fieldByName("CODIGO_EMPRESA").value()}});
    // An unknown order stops the exit with an Abort after the focus has gone back, so the note
    // does not keep moving on with a number that leads to no order.
    if (rs.rows.isEmpty()) {
        ui::showMessage("Pedido inexistente!", ui::MessageKind::Error);
        DBEditPedido->setFocus();
        throw ui::Abort();
    }
    // The keys of the order and of its romaneio are stored with the number; they are what ties the
    // note to the order, and they are replaced together.
    n.fieldByName("EMISSAO_PEDIDO").setValue(rs.rows[0].value(0));
    n.fieldByName("SEQUENCIAL_PEDIDO").setValue(rs.rows[0].value(1));
    n.fieldByName("SEQUENCIAL_ROMANEIO").setValue(rs.rows[0].value(2));
}

void TF_Nota_Avulsa_Detalhe::NotaReferenciadaExit() {
    db::Query& n = nota();
    const QString numero = n.fieldByName("NUMERO_NOTA_REFERENCIADA").asString().trimmed();
    // Emptying the number also drops the link and the date, which would otherwise still name the
    // note chosen before.
    if (numero.isEmpty()) {
        n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").clear();
        n.fieldByName("DATA_EMISSAO_REFERENCIADA").clear();
        return;
    }
    // A number alone does not identify a note, so species and series are demanded before
    // searching, each with the focus placed on the field to fill.
    const QString especie = n.fieldByName("ESPECIE_REFERENCIADA").asString().trimmed();
    const QString serie = n.fieldByName("SERIE_REFERENCIADA").asString().trimmed();
    if (especie.isEmpty()) {
        ui::showMessage("A espécie da nota de referência deve ser informada.");
        DBEditEspecieReferenciada->setFocus();
        throw ui::Abort();
    }
    if (serie.isEmpty()) {
        ui::showMessage("A série da nota de referência deve ser informada.");
        DBEditSerieReferenciada->setFocus();
        throw ui::Abort();
    }
    // The series is compared as a number, so a typed 1 finds a note stored with series 001. The
    // search stays within the note's company.
    const db::ResultSet rs = conexao().select(
        "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM KORVA_MAT.NOTA_SAIDA WHERE "
        "NOTA_SAIDA = :N\n"
        "   AND ESPECIE = :E AND TO_NUMBER(SERIE) = :S AND CODIGO_EMPRESA = :EMP",
        {{"N", numero.toDouble()},
         {"E", especie},
         {"S", serie.toDouble()},
         {"EMP", n.fieldByName("CODIGO_EMPRESA").value()}});
    // This exit warns and returns the focus, but raises no Abort, unlike the checks on species and
    // series above it.
    if (rs.rows.isEmpty()) {
        ui::showMessage("Nota de Referência não encontrada!");
        DBEditNotaReferenciada->setFocus();
        return;
    }
    const QVector<QVariant>& r = rs.rows[0];
    n.fieldByName("ESPECIE_REFERENCIADA").setValue(r.value(0));
    // The series as the number it reads (leading zeros dropped).
    n.fieldByName("SERIE_REFERENCIADA").setValue(QString::number(r.value(1).toString().toLongLong()));
    n.fieldByName("NUMERO_NOTA_REFERENCIADA").setValue(r.value(2));
    n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").setValue(r.value(3));
    n.fieldByName("DATA_EMISSAO_REFERENCIADA").setValue(r.value(4));
}

void TF_Nota_Avulsa_Detalhe::AtividadeExit() {
    // The code is optional, but a filled one must exist in the table; the Abort keeps the focus
    // from moving on with an unknown activity.
    db::Query& n = nota();
    const QString codigo = n.fieldByName("CODIGO_ATIVIDADE_SERVICO").asString().trimmed();
    if (codigo.isEmpty()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT DESCRICAO FROM KORVA_MAT.CODIGO_ATIVIDADE WHERE CODIGO_ATIVIDADE = :C", {{"C", codigo}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Código Atividade não cadastrado!", ui::MessageKind::Warning);
        throw ui::Abort();
    }
    n.fieldByName("DESCRICAO_COD_ATIVIDADE").setValue(rs.rows[0].value(0));
}

void TF_Nota_Avulsa_Detalhe::ECFExit() {
    db::Query& n = nota();
    const QString codigo = n.fieldByName("CODIGO_PDV").asString().trimmed();
    // Key and name of the equipment are cleared together, so a code that leads nowhere does not
    // keep the identity of the equipment chosen before.
    auto limpa = [&] {
        n.fieldByName("SEQUENCIAL_PDV").clear();
        n.fieldByName("NOME_PDV").clear();
    };
    if (codigo.isEmpty()) {
        if (emEdicao()) limpa();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT SEQUENCIAL_PDV, NOME_PDV FROM KORVA_FIN.PDV WHERE CODIGO_PDV = :C AND CODIGO_EMPRESA = :E",
        {{"C", codigo}, {"E", n.fieldByName("CODIGO_EMPRESA").value()}});
    // From here on the row is changed whether or not the code was found, so the note is put into
    // edit first.
    if (!emEdicao()) n.edit();
    if (rs.rows.isEmpty()) {
        limpa();
        ui::showMessage("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!",
                        ui::MessageKind::Warning);
        DBEditECF->setFocus();
        throw ui::Abort();
    }
    n.fieldByName("SEQUENCIAL_PDV").setValue(rs.rows[0].value(0));
    n.fieldByName("NOME_PDV").setValue(rs.rows[0].value(1));
}

void TF_Nota_Avulsa_Detalhe::LocalEntregaExit() {
    db::Query& n = nota();
    bool ok = false;
    // Text that is not a whole number leaves ok false and is treated like an empty field or a 0:
    // the description is cleared and no search is made.
    const qint64 local = n.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").asString().trimmed().toLongLong(&ok);
    if (!ok || local == 0) {
        n.fieldByName("DESCRICAO_LOCAL_ENTREGA").clear();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT ENDERECO, NUMERO_MUNICIPIO FROM KORVA_FIN.V_LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = "
        ":L",
        {{"L", local}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Local Entrega não localizado, ou não cadastrada no Ardeno. !",
                        ui::MessageKind::Warning);
        n.fieldByName("DESCRICAO_LOCAL_ENTREGA").clear();
        DBEditLocalEntrega->setFocus();
        throw ui::Abort();
    }
    const QString endereco = rs.rows[0].value(0).toString(), numero = rs.rows[0].value(1).toString();
    // With a number the text is the street, three blanks, "Nrº" and the number; without a number
    // it is the street alone; without a street it is empty, even if a number is stored.
    n.fieldByName("DESCRICAO_LOCAL_ENTREGA")
        .setValue(endereco.isEmpty() ? QString()
                                     : (numero.isEmpty() ? endereco : endereco + "   Nrº " + numero));
}

void TF_Nota_Avulsa_Detalhe::PortoExit() {
    db::Query& n = nota();
    // An empty port ends here and the description is left as it was; a filled code that is not
    // found gets an empty one.
    if (n.fieldByName("SEQUENCIAL_PORTO").asString().trimmed().isEmpty()) return;
    n.fieldByName("DESC_PORTO")
        .setValue(BuscaValor("KORVA_VEN.PORTO", "DESCRICAO", "SEQUENCIAL_PORTO", "",
                             n.fieldByName("SEQUENCIAL_PORTO").value()));
}

void TF_Nota_Avulsa_Detalhe::GtaUfExit() {
    db::Query& n = nota();
    const QString uf = n.fieldByName("GTA_UF").asString().trimmed();
    // An empty state clears the name, while an unknown one leaves the name untouched and raises no
    // message.
    if (uf.isEmpty()) {
        n.fieldByName("DESC_GTA_UF").clear();
        return;
    }
    const QVariant nome = BuscaValor("KORVA_MAT.ESTADO", "NOME", "UF", "", uf);
    if (!nome.isNull()) n.fieldByName("DESC_GTA_UF").setValue(nome);
}

// --- Header lookups ------------------------------------------------------------------------------------

ui::SpeedButton* TF_Nota_Avulsa_Detalhe::botaoPesquisa(QBoxLayout* linha, const QString& nome,
                                                       ui::DBEdit* edit, QuandoF3 f3, bool foca,
                                                       std::function<QVariant()> abre,
                                                       std::function<void()> saida) {
    // Ties a field to its lookup: the button opens the search, F3 in the field presses the button,
    // and the same exit routine runs after a choice and when the field is left. Exit routines
    // given here must therefore bear being run twice for one value.
    auto* b = new ui::SpeedButton(this, nome, "...");
    linha->addWidget(b);
    entradas_ << b;
    // abre is moved because the click handler is its one user; saida is copied, as it is needed
    // again for the field's exit below.
    b->onClick = [this, b, edit, foca, abre = std::move(abre), saida](QObject*) {
        // Tested here and not just by the control, because some F3 modes call click without
        // looking at the button's state.
        if (!b->isEnabled()) return;
        if (foca && edit->isEnabled()) edit->setFocus();
        const QVariant v = abre();
        // No value from the search leaves the note as it is; in particular it is not put into
        // edit, so opening a lookup on a viewed note changes nothing by itself.
        if (!v.isValid() || v.isNull() || !edit->field()) return;
        if (!emEdicao()) nota().edit();
        // The value goes into the field, not the control, so the exit routine that follows reads
        // the new value from the note at once.
        edit->field()->setValue(v);
        if (saida) saida();
    };
    if (saida) edit->onExit = [saida](QObject*) { saida(); };
    edit->onKeyDown = [this, b, f3](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        // Each mode names what F3 requires: nothing, an enabled button, edit mode, both, or a
        // visible button. When the condition fails the key is not consumed, so it remains
        // available to whoever handles it next.
        const bool pode = f3 == QuandoF3::Sempre || (f3 == QuandoF3::Habilitado && b->isEnabled()) ||
                          (f3 == QuandoF3::Edicao && emEdicao()) ||
                          (f3 == QuandoF3::EdicaoHabilitado && emEdicao() && b->isEnabled()) ||
                          (f3 == QuandoF3::Visivel && b->isVisible());
        if (!pode) return;
        key = 0;
        b->click();
    };
    return b;
}

std::function<QVariant()> TF_Nota_Avulsa_Detalhe::porPesquisa(const QString& sql, int resultado,
                                                              bool porPalavra) {
    // The statement is captured by value and nota() is called when the search opens, so the
    // parameters come from the note current at that moment, not from the one on show when the
    // window was built.
    return [this, sql, resultado, porPalavra] { return pesquisaGlobal(nota(), sql, resultado, porPalavra); };
}

std::function<QVariant()> TF_Nota_Avulsa_Detalhe::porPesquisa2(const QString& sql, int resultado, int campo,
                                                               int operador) {
    // Takes nothing from the note, hence no this in the capture: the statement has to be complete
    // as it is written.
    return [sql, resultado, campo, operador] { return pesquisaGlobal2(sql, resultado, campo, operador); };
}

namespace {
// In edit or insert mode, `descricao` of the note takes `coluna` of `tabela` for the note's `chave` (empty
// when the key is not found).
void DescricaoPorChave(db::Query& n, const QString& descricao, const QString& tabela, const QString& coluna,
                       const QString& chave) {
    if (n.state() != db::DataSetState::Edit && n.state() != db::DataSetState::Insert) return;
    n.fieldByName(descricao).setValue(BuscaValor(tabela, coluna, chave, "", n.fieldByName(chave).value()));
}
}  // namespace

void TF_Nota_Avulsa_Detalhe::CondicaoPagamentoExit() {
    DescricaoPorChave(nota(), "DESCRICAO_CONDICAO_PAGAMENTO", "KORVA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                      "CODIGO_CONDICAO_PAGAMENTO");
}

void TF_Nota_Avulsa_Detalhe::EspecieCobrancaExit() {
    DescricaoPorChave(nota(), "DESCRICAO_ESPECIE_COBRANCA", "KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO",
                      "ID_ESPECIE_COBRANCA");
}

void TF_Nota_Avulsa_Detalhe::IndiceExit() {
    DescricaoPorChave(nota(), "DESCRICAO_INDICE", "KORVA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE");
}

void TF_Nota_Avulsa_Detalhe::PropriedadeExit() {
    if (!emEdicao()) return;
    db::Query& n = nota();
    if (n.fieldByName("CODIGO_CLIENTE").asString().trimmed().isEmpty()) return;
    // The property must belong to the entity of the note's client. A code of another client finds
    // no row, and the description becomes empty instead of showing a property that does not fit.
    const db::ResultSet rs = conexao().select(
        "SELECT P.DESCRICAO FROM KORVA_VEN.V_PROPRIEDADE_RURAL P\n"
        " WHERE P.ID_PROPRIEDADE_RURAL = :P\n"
        "   AND P.ID_ENTIDADE = (SELECT C.ID_ENTIDADE FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C)",
        {{"P", n.fieldByName("ID_PROPRIEDADE_RURAL").value()},
         {"C", n.fieldByName("CODIGO_CLIENTE").value()}});
    n.fieldByName("DESCRICAO").setValue(rs.rows.value(0).value(0));
}

void TF_Nota_Avulsa_Detalhe::PesagemExit() {
    db::Query& n = nota();
    db::Field& pesagem = n.fieldByName("ID_PESAGEM");
    // Nothing is fetched when the number is empty, the field cannot be typed in, or the number is
    // the one found on entry. Weights and plate corrected by hand are kept that way.
    if (pesagem.asString().trimmed().isEmpty() || DBEditPesagem->isReadOnly() || !DBEditPesagem->isEnabled() ||
        pesagem.asFloat() == pesagemAnterior)
        return;
    const db::ResultSet rs = conexao().select(
        "SELECT PESO_LIQUIDO, PESO_BRUTO, PLACA, UF_PLACA, NVL(CANCELADO, 0) FROM KORVA_PEC.PESAGEM WHERE ID_PESAGEM = :P",
        {{"P", pesagem.value()}});
    if (!emEdicao()) n.edit();
    if (rs.rows.isEmpty()) {
        ui::showMessage("Pesagem inválida ou não cadastrada no sistema!", ui::MessageKind::Error);
        DBEditPesagem->setFocus();
        return;
    }
    const QVector<QVariant>& r = rs.rows[0];
    // A cancelled weighing is taken out of the note together with the plate and its state. An
    // unknown number, just above, is left in the field for correction.
    if (r.value(4).toInt() == 1) {
        ui::showMessage("ATENÇÃO! Pesagem Balanção informada foi Cancelada.", ui::MessageKind::Error);
        for (const char* c : {"ID_PESAGEM", "PLACA_VEICULO", "UF_PLACA"}) n.fieldByName(c).clear();
        DBEditPesagem->setFocus();
        return;
    }
    // Weights, plate and state are taken over from the weighing. Calcula_Valores writes both
    // weights again from the items' sum the next time it runs, for example after an item is saved.
    n.fieldByName("PESO_LIQUIDO").setValue(r.value(0));
    n.fieldByName("PESO_BRUTO").setValue(r.value(1));
    n.fieldByName("PLACA_VEICULO").setValue(r.value(2));
    n.fieldByName("UF_PLACA").setValue(r.value(3));
}

void TF_Nota_Avulsa_Detalhe::B_Nota_ReferenciaClick() {
    db::Query& n = nota();
    DBEditNotaReferenciada->setFocus();
    // List 0 of CLAUSULA_IN carries the client's CNPJ to the statement below, which matches it
    // against the client, the client's head office and the supplier of each note. It is cleared
    // first, or the CNPJ of an earlier search would still match.
    LimpaClausulaIn(0);
    const QVariant cnpj =
        BuscaValor("KORVA_FIN.CLIENTE", "CGC", "CODIGO_CLIENTE", "", n.fieldByName("CODIGO_CLIENTE").value());
    InsereClausulaIn(0, cnpj.isNull() ? QString() : cnpj.toString());
    QString sql =
        "SELECT /*PRG# 4331*/ NS.ESPECIE \"Espécie\", NS.SERIE \"Série\", NS.NOTA_SAIDA \"Nota Saída\", "
        "NS.DATA_SAIDA \"Data Saída\",\n"
        "       NS.DATA_EMISSAO \"Data Emissão\", NS.VALOR_TOTAL \"Valor Total\", NS.CODIGO_EMPRESA \"Codigo "
        "Empresa\",\n"
        "       NS.ID_NOTA_FISCAL \"Id Nota\"\n"
        "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR\n"
        " WHERE NS.CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA AND NVL(NS.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "   AND NS.ID_NOTA_FISCAL IS NOT NULL\n"
        "   AND (C.CGC IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "        OR C.CGC_MATRIZ IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "        OR F.CGC IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0))";
    const QString serie = n.fieldByName("SERIE_REFERENCIADA").asString().trimmed();
    // The series is a number typed in the note: only its digits reach the query.
    bool ehNumero = false;
    const qlonglong numeroSerie = serie.toLongLong(&ehNumero);
    // The series narrows the list when it is a number and is compared as one, so 1 also finds 001.
    // An empty or non-numeric series lists the notes of every series.
    if (!serie.isEmpty() && ehNumero) sql += "\n   AND TO_NUMBER(NS.SERIE) = " + QString::number(numeroSerie);
    sql += "\n ORDER BY 2";
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    TF_PesquisaGlobal2& p = *F_PesquisaGlobal2;
    const QSize tamanho = p.size();
    // The shared window is enlarged for this search and given its former size by the destructor of
    // Restaura, also when Open throws. Other searches thus find it as they left it.
    const QVariant id = [&] {
        struct Restaura {
            TF_PesquisaGlobal2& p;
            QSize t;
            ~Restaura() { p.resize(t); }
        } restaura{p, tamanho};
        p.resize(693, 513);
        centraNaTela(p, this);
        // Column 8 is the fiscal note's id. It identifies one note by itself, so the details are
        // read again by it instead of being picked from the grid.
        return p.Open(sql, 8, 3, 2, pgWordSearch);
    }();
    if (!id.isValid() || id.isNull()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM KORVA_MAT.NOTA_SAIDA WHERE "
        "ID_NOTA_FISCAL = :I",
        {{"I", id}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Erro ao buscar dados da nota", ui::MessageKind::Error);
        DBEditNotaReferenciada->setFocus();
        return;
    }
    // Edit mode is entered once a note has really been chosen and found, not when the search is
    // opened. The five fields are then replaced together, so number and link agree.
    if (!emEdicao()) n.edit();
    const QVector<QVariant>& r = rs.rows[0];
    n.fieldByName("ESPECIE_REFERENCIADA").setValue(r.value(0));
    n.fieldByName("SERIE_REFERENCIADA").setValue(QString::number(r.value(1).toString().toLongLong()));
    n.fieldByName("NUMERO_NOTA_REFERENCIADA").setValue(r.value(2));
    n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").setValue(r.value(3));
    n.fieldByName("DATA_EMISSAO_REFERENCIADA").setValue(r.value(4));
}

// --- Tax lines -------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::reabreTributacao() { reabre(*Q_Tributacao); }

void TF_Nota_Avulsa_Detalhe::GerarTributacaoNota(int reprocesso) {
    // Generates the note's tax lines in the database and shows the result. reprocesso tells how
    // far it may go without stored lines: 1 may ask the user, 0 does nothing in that case.
    const QVariant seq = nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    auto gera = [&] {
        conexao().execute(
            "BEGIN KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;",
            {{"SEQUENCIAL_NOTA_SAIDA", seq}});
    };
    // With NF-e the lines are generated each time. Without it, existing lines are generated again
    // without a question, and a note with none gets them after a yes. Example: NF-e off, no lines,
    // reprocesso 0 leaves the note without lines; the same with 1 asks first.
    if (utiliza_nfe == 1) {
        gera();
    } else {
        reabre(*Q_Tributacao);
        if (conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                        {{"N", seq}})
                .toInt() > 0)
            gera();
        else if (reprocesso == 1 &&
                 ui::ask("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?") ==
                     ui::mrYes)
            gera();
    }
    // The procedure changes rows behind the query, so the list is read again in each case, also
    // when nothing was generated. Reopening refreshes the state of the buttons as well.
    reabre(*Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::B_Adiciona_TribClick() {
    // The new line refers to the note by key, so the header is stored first; the list is then
    // reopened so that the insert goes into the current one.
    GravaIntermediaria();
    reabre(*Q_Tributacao);
    tributacao_->NovoRegistro(*Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::B_Modifica_TribClick() {
    if (Q_Tributacao->isEmpty()) return;
    tributacao_->AlteraRegistro(*Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::B_Exclui_TribClick() {
    if (Q_Tributacao->isEmpty()) return;
    tributacao_->ExcluiRegistro(*Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::b_ReprocessaTributacaoClick() {
    // The header is stored first because the procedure reads the note from the database and would
    // not see values still being typed.
    GravaIntermediaria();
    GerarTributacaoNota(1);
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoAfterInsert() {
    db::Query& t = *Q_Tributacao;
    // The key is taken from the sequence at insert time, not at save time, because the cached
    // update needs it to write the row.
    t.fieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA").setValue(ProximoSequencial("KORVA_FIS.SQ_TRIBUTACAO_SAIDA"));
    t.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    // A new line starts as type 1, "Tributado" in the query's own list, with its amounts at 0
    // instead of null.
    t.fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
    for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) t.fieldByName(c).setValue(0);
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoAfterScroll() {
    if (!Modifica3) return;  // while the window is being built
    const bool sistema =
        !Q_Tributacao->isEmpty() && Q_Tributacao->fieldByName("ORIGEM").asString() == "A" && utiliza_nfe == 1;
    // A line may change while the window lets lines be added; the system's own lines never, with NF-e in use.
    const bool permitido = B_Adiciona_Trib->isEnabled() && !sistema;
    // Buttons and menu items are set together, so the grid's double click, which tests the button,
    // the toolbar and the menu give the same answer for a line.
    B_Modifica_Trib->setEnabled(permitido);
    B_Exclui_Trib->setEnabled(permitido);
    Modifica3->setEnabled(permitido);
    Exclui3->setEnabled(permitido);
}

QString TF_Nota_Avulsa_Detalhe::TipoNaturezaPorEstado() {
    // Gives the kind of nature that fits the note: "DE" for the company's own state, "EI" when the
    // note's state is "EX", "FE" for another state. For a company in SP, a note to SP gives DE,
    // one to RJ gives FE and one to EX gives EI. ValidaNaturezaPorEstado applies the same rules as
    // a check.
    reabre(*Q_UF);
    const QString ufNota = Q_UF->isEmpty() ? QString() : Q_UF->fieldByName("UF_CLIENTE_FORNECEDOR").asString();
    if (browser_->ufEmpresaSelecionada() == ufNota) return "DE";
    return ufNota == "EX" ? "EI" : "FE";
}

void TF_Nota_Avulsa_Detalhe::ValidaNaturezaPorEstado(const QString& tipoNatureza, QWidget* foco,
                                                     const std::function<void()>& focar) {
    // The stored state is read afresh each time, since the header may have been saved with another
    // client since the last check.
    reabre(*Q_UF);
    const QString ufNota =
        Q_UF->isEmpty() ? QString() : Q_UF->fieldByName("UF_CLIENTE_FORNECEDOR").asString();
    const QString ufEmpresa = browser_->ufEmpresaSelecionada();
    QString texto;
    // The tests run from the narrowest case outward. For a company in SP and a note to RJ, a
    // nature of type "DE" passes the first two conditions and stops at the third; "FE" matches
    // none, the text stays empty and the nature is accepted.
    if (ufEmpresa == ufNota && tipoNatureza != "DE")
        texto = "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!";
    else if (ufNota == "EX" && tipoNatureza != "EI")
        texto = "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !";
    else if (ufEmpresa != ufNota && tipoNatureza != "FE" && ufNota != "EX")
        texto = "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!";
    if (texto.isEmpty()) return;
    ui::showMessage(texto, ui::MessageKind::Error);
    // A caller whose field sits on another page passes focar, which can open that page first; the
    // plain widget is the simpler choice and is focused if enabled.
    if (focar)
        focar();
    else if (foco && foco->isEnabled())
        foco->setFocus();
    throw ui::Abort();
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoBeforePost() {
    db::Query& t = *Q_Tributacao;
    QWidget* foco = tributacao_->DBEdit1;
    // Natures with OPERACAO 'S' are the ones accepted here, so a code that exists for another
    // operation is refused as nonexistent.
    const db::ResultSet rs = conexao().select(
        "SELECT TIPO_NATUREZA, NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C AND "
        "OPERACAO = 'S'",
        {{"C", t.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat()}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Natureza de Operação inexistente !", ui::MessageKind::Error);
        if (foco->isEnabled()) foco->setFocus();
        throw ui::Abort();
    }
    ValidaNaturezaPorEstado(rs.rows[0].value(0).toString(), foco);
    const QString nome = rs.rows[0].value(1).toString();
    // These names are for the grid: they are not among the columns written, and without them the
    // new line would look empty until the next reopen.
    t.fieldByName("NOME_NATUREZA_OPERACAO").setValue(nome);
    t.fieldByName("CODIGO_NOME_NATUREZA_OPERACAO")
        .setValue(t.fieldByName("CODIGO_NATUREZA_OPERACAO").asString() + " - " + nome);
    // The position in the list is the code, so 1 gives Tributado and 5 Substituicao. Code 4 and
    // codes outside the list give an empty text.
    static const QStringList descricoes = {"", "Tributado", "Isentas", "Outras", "", "Substituicao"};
    t.fieldByName("DESCRICAO_TIPO_TRIBUTACAO")
        .setValue(descricoes.value(int(t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger())));
    // The tax must be one that the country of the note's company uses and that is marked for
    // outgoing notes. The count answers both questions with one statement.
    const int tipo = int(t.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
    const int permitido =
        conexao()
            .scalar(
                "SELECT COUNT(*) FROM KORVA_FIS.PAIS_TIPO_IMPOSTO PT\n"
                "  JOIN KORVA_FIS.PAIS P ON P.CODIGO_PAIS = PT.CODIGO_PAIS\n"
                "  JOIN KORVA_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS\n"
                "  JOIN KORVA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO\n"
                " WHERE E.CODIGO_EMPRESA = :E AND PT.CODIGO_TIPO_IMPOSTO = :T AND NVL(TI.SAIDA, 0) = 1",
                {{"E", nota().fieldByName("CODIGO_EMPRESA").value()},
                 {"T", t.fieldByName("CODIGO_TIPO_IMPOSTO").value()}})
            .toInt();
    if (t.fieldByName("CODIGO_TIPO_IMPOSTO").isNull() || permitido == 0) {
        ui::showMessage("Tipo imposto inválido !", ui::MessageKind::Error);
        throw ui::Abort();
    }
    // These types exist for the country but cannot be entered by hand, so they are refused even
    // after the previous check has passed.
    if (tipo == 1 || tipo == 2 || tipo == 3 || tipo == 4 || tipo == 11) {
        ui::showMessage("Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!",
                        ui::MessageKind::Error);
        throw ui::Abort();
    }
}

// --- Items and totals ----------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::b_add_itemClick(int acao) {
    // The menu and the grid's double click arrive here too, so the state of the buttons is tested
    // again: with the three disabled the window is locked.
    if (!b_add_item->isEnabled() && !b_modifica_item->isEnabled() && !b_exclui_item->isEnabled()) return;
    // The item refers to the note by key, so the header must be stored before an item is opened.
    if (emEdicao()) GravaIntermediaria();
    item_->valorTotalProdutosNota = nota().fieldByName("TOTAL_PRODUTOS").asFloat();
    // The callback is installed for the length of this operation, so that the item editor's save
    // recalculates the note inside its own transaction. Restaura replaces it by an empty one on
    // every way out, including the early return and exceptions, and the editor does not call into
    // the note later on.
    item_->OnCommit = [this](quint8 k) { AoGravarItem(k); };
    struct Restaura {
        TF_Nota_Avulsa_Detalhe_Item* item;
        ~Restaura() {
            item->OnCommit = [](quint8) {};
        }
    } restaura{item_};
    if (acao == 0) {
        item_->NovoRegistro(*Q_Item_Servico);
    } else if (Q_Item_Servico->isEmpty()) {
        return;
    } else if (acao == 1) {
        item_->AlteraRegistro(*Q_Item_Servico);
    } else {
        item_->ExcluiRegistro(*Q_Item_Servico);
    }
}

void TF_Nota_Avulsa_Detalhe::AoGravarItem(quint8) {
    // The order is a chain: the apportionment changes item rows in the database, so they are read
    // again; the totals are summed from the rows just read; then the tax lines are generated and
    // the header written. Summing before the reload would use the discounts of before.
    RateiaDesconto();
    reabre(*Q_Item_Servico);
    db::Query& n = nota();
    if (!emEdicao()) n.edit();
    Calcula_Valores();
    GerarTributacaoNota(1);
    // The note's totals are written in the item's own transaction: the item, its tax lines and the totals
    // they make are stored together or not at all.
    n.post();
    n.applyUpdates();
    n.commitUpdates();
    // The editor goes on after the item, so the header returns to edit. commitUpdates ran before
    // it, so the next save sends new changes alone.
    n.edit();
}

void TF_Nota_Avulsa_Detalhe::RateiaDesconto() {
    // Works on the stored items and may change them, so an item must be applied before this call
    // and the item query reopened after it for the new discounts to be seen.
    conexao().execute("BEGIN KORVA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(:SEQUENCIAL_NOTA); END;",
                      {{"SEQUENCIAL_NOTA", nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
}

QVariant TF_Nota_Avulsa_Detalhe::SeIgual(const QVariant& a, const QVariant& b, const QVariant& c,
                                         const QVariant& d) {
    // Both values are computed by the caller before the choice is made, so it suits plain values
    // and not calls with effects. Pass a and b in the same type, as the ISS test does with
    // doubles.
    return a == b ? c : d;
}

void TF_Nota_Avulsa_Detalhe::Calcula_Valores() {
    // Adds up the items held by Q_Item_Servico and writes the note's totals into the header in
    // memory; the caller saves them. The header must be in edit or insert. The loop moves the
    // query's current row, so do not count on the selected item afterwards.
    db::Query& n = nota();
    db::Query& i = *Q_Item_Servico;
    double produtos = 0, peso = 0, quantidade = 0, inss = 0, irrf = 0, iss = 0, ipi = 0, st = 0, mono = 0;
    // Starts with the discounts recorded for the note itself; the items' own are added in the
    // loop.
    double desconto = conexao()
                          .scalar(
                              "SELECT NVL(SUM(VALOR), 0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE "
                              "SEQUENCIAL_NOTA_SAIDA = :N",
                              {{"N", n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}})
                          .toDouble();
    const QStringList ibsCbs = {"BASE_CALCULO_IBS_CBS",
                                "VALOR_DIFERIMENTO_IBS_UF",
                                "VALOR_IBS_UF_DEVOLVIDO",
                                "VALOR_IBS_UF",
                                "VALOR_DIFERIMENTO_IBS_MUN",
                                "VALOR_IBS_MUN_DEVOLVIDO",
                                "VALOR_IBS_MUN",
                                "VALOR_DIFERIMENTO_CBS",
                                "VALOR_CBS_DEVOLVIDO",
                                "VALOR_CBS"};
    QHash<QString, double> somas;
    auto v = [&](const char* c) { return i.fieldByName(c).asFloat(); };
    for (i.first(); !i.eof(); i.next()) {
        const QString unidade = i.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
        // A complement note whose items are entered by total takes the typed total. Otherwise the
        // value is calculated: price times weight, truncated, for items in KG, and price times
        // quantity, rounded to cents, for other units. Three pieces at 2.333 give 6.999 and count
        // as 7.00.
        if (item_->v_lancar_item_valor_total == 1 && item_->v_nota_complementar == 1)
            produtos += v("VALOR_TOTAL");
        else if (unidade != "KG")
            produtos += Arredonda(2, v("QUANTIDADE") * v("VALOR_UNITARIO"));
        else
            produtos += Truncar(v("PESO") * v("VALOR_UNITARIO"));
        // A discount given as a value wins over a percentage; the two are not added up. The
        // percentage is applied to weight times unit price.
        if (v("DESCONTO_VALOR") > 0)
            desconto += v("DESCONTO_VALOR");
        else if (v("DESCONTO_PERCENTUAL") > 0)
            desconto += v("DESCONTO_PERCENTUAL") * Truncar(v("PESO") * v("VALOR_UNITARIO")) / 100;
        peso += v("PESO");
        quantidade += v("QUANTIDADE");
        // The withheld taxes are percentages of the item's total: 1000.00 with INSS 11 adds
        // 110.00. They are summed first and judged as a whole below, since the IRRF limit applies
        // to the note and not to the item.
        if (v("INSS") > 0) inss += v("VALOR_TOTAL") * v("INSS") / 100;
        if (v("IRRF") > 0) irrf += v("VALOR_TOTAL") * v("IRRF") / 100;
        if (v("ISS") > 0) iss += v("VALOR_TOTAL") * v("ISS") / 100;
        // Without a percentage the IPI typed as a value is taken. With one it is calculated on the
        // unrounded product of price and quantity, or weight for KG.
        if (v("IPI") <= 0)
            ipi += v("IPI_VALOR");
        else
            ipi +=
                v("IPI") / 100 *
                (unidade != "KG" ? v("QUANTIDADE") * v("VALOR_UNITARIO") : v("PESO") * v("VALOR_UNITARIO"));
        st += v("VALOR_ICMS_ST");
        mono += v("VICMSMONORETEN");
        for (const QString& c : ibsCbs) somas[c] += i.fieldByName(c).asFloat();
    }
    // A note whose items add up to nothing keeps the product total it already has, so a total
    // typed for a note without item values is not overwritten by 0.
    if (produtos <= 0)
        produtos = n.fieldByName("TOTAL_PRODUTOS").asFloat();
    else
        n.fieldByName("TOTAL_PRODUTOS").setValue(produtos);
    // VALOR_IPI is written before the total because the branch without withheld IRRF reads it back
    // from the field. With products 1000, IPI 50, no INSS and a discount of 100, an IRRF of 8 is
    // ignored and gives 950, while an IRRF of 15 gives 935.
    if (ipi >= 0) n.fieldByName("VALOR_IPI").setValue(ipi);
    // IRRF of 10.00 or less is not withheld.
    double total = irrf > 10 ? produtos + ipi - irrf - inss - desconto
                             : n.fieldByName("VALOR_IPI").asFloat() + produtos - inss - desconto;
    // The ISS is taken off when the browse window's Incide_ISS is 1; otherwise 0 is subtracted.
    total -= SeIgual(browser_->Incide_ISS, 1.0, iss, 0.0).toDouble();
    if (st > 0) total += st;
    if (n.fieldByName("DESPESAS_ACESSORIAS").asFloat() > 0)
        total += n.fieldByName("DESPESAS_ACESSORIAS").asFloat();
    // The total is stored first and then corrected in the field: the single-phase ICMS is added,
    // and a negative result becomes 0. The IBS and CBS further down are added after that limit.
    n.fieldByName("VALOR_TOTAL").setValue(total);
    n.fieldByName("VICMSMONORETEN").setValue(mono);
    if (mono > 0) n.fieldByName("VALOR_TOTAL").setValue(n.fieldByName("VALOR_TOTAL").asFloat() + mono);
    if (n.fieldByName("VALOR_TOTAL").asFloat() < 0) n.fieldByName("VALOR_TOTAL").setValue(0);
    // A discount of 0 does not touch the field, so what the header held before remains.
    if (desconto > 0) n.fieldByName("DESCONTO_VALOR").setValue(desconto);
    // Gross and net weight receive the same sum, since the items carry one weight; the number of
    // volumes receives the sum of the quantities.
    n.fieldByName("PESO_BRUTO").setValue(peso);
    n.fieldByName("PESO_LIQUIDO").setValue(peso);
    n.fieldByName("QUANTIDADE_VOLUMES").setValue(quantidade);
    n.fieldByName("VALOR_ICMS_ST").setValue(st);
    for (const char* c : {"BASE_CALCULO_IBS_CBS", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO",
                          "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO", "VALOR_DIFERIMENTO_CBS",
                          "VALOR_CBS_DEVOLVIDO"})
        n.fieldByName(c).setValue(somas.value(c));
    // The state and municipal parts are kept apart and also added into VALOR_TOTAL_IBS: 6.00 and
    // 4.00 give 10.00, which is the figure shown in the panel and used for the note's total.
    n.fieldByName("VALOR_TOTAL_IBS_UF").setValue(somas.value("VALOR_IBS_UF"));
    n.fieldByName("VALOR_TOTAL_IBS_MUN").setValue(somas.value("VALOR_IBS_MUN"));
    n.fieldByName("VALOR_TOTAL_IBS").setValue(somas.value("VALOR_IBS_UF") + somas.value("VALOR_IBS_MUN"));
    n.fieldByName("VALOR_TOTAL_CBS").setValue(somas.value("VALOR_CBS"));
    for (const char* c : {"VALOR_TOTAL_PRESUMIDO_IBS", "VALOR_TOTAL_PRESUMIDO_IBS_SUS",
                          "VALOR_TOTAL_PRESUMIDO_CBS", "VALOR_TOTAL_PRESUMIDO_CBS_SUS"})
        n.fieldByName(c).setValue(0);
    // Asks isHidden and not isVisible on purpose of the result: a panel on a tab that is not in
    // front is invisible but not hidden, and the total must not depend on the tab the user is
    // looking at. A total of 1000 with IBS 10 and CBS 9 becomes 1019.
    if (!pnlIBSCBS->isHidden())
        n.fieldByName("VALOR_TOTAL")
            .setValue(n.fieldByName("VALOR_TOTAL").asFloat() + n.fieldByName("VALOR_TOTAL_IBS").asFloat() +
                      n.fieldByName("VALOR_TOTAL_CBS").asFloat());
}

void TF_Nota_Avulsa_Detalhe::itemCombustivel() {
    db::Query& i = *Q_Item_Servico;
    // Natures that are not for fuel end here, and the product's fuel data is not asked for.
    if (conexao()
            .scalar("SELECT NVL(CFOP_COMBUSTIVEL, 0) FROM KORVA_MAT.NATUREZA_OPERACAO WHERE "
                    "CODIGO_NATUREZA_OPERACAO = :C",
                    {{"C", i.fieldByName("CODIGO_NATUREZA_OPERACAO").value()}})
            .toInt() != 1)
        return;
    const db::ResultSet rs = conexao().select(
        "SELECT M.CODIGO_PRODUTO_ANP, M.DESCRICAO_PRODUTO_ANP FROM KORVA_VEN.PRODUTO P JOIN "
        "KORVA_MAT.MATERIAL M\n"
        "    ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE P.CODIGO_PRODUTO = :P",
        {{"P", i.fieldByName("CODIGO_PRODUTO").value()}});
    // A product that is not found, has no material, or whose code is empty or 0 is refused in the
    // same way, because a fuel note needs the code of the product.
    if (rs.rows.isEmpty() || rs.rows[0].value(0).toDouble() == 0) {
        ui::showMessage(
            "A natureza de operação informada é de notas fiscais de combustível e o produto informado não "
            "possui "
            "um código ANP cadastrado. Por favor verifique!",
            ui::MessageKind::Error);
        if (item_->DBEdit15->isEnabled()) item_->DBEdit15->setFocus();
        throw ui::Abort();
    }
    // Runs during the item's post, so these values go into the row being saved. The state of
    // consumption is the note's own.
    i.fieldByName("CODIGO_PRODUTO_ANP").setValue(rs.rows[0].value(0));
    i.fieldByName("DESCRICAO_PRODUTO_ANP").setValue(rs.rows[0].value(1));
    i.fieldByName("UF_CONSUMO").setValue(nota().fieldByName("UF").value());
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterOpen() {
    // Runs after each reload of the items, so formats and button states are set again each time,
    // because the fields belong to the newly opened result.
    db::Query& i = *Q_Item_Servico;
    for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO_PAUTA", "VALOR_TOTAL", "DESPESAS_ACESSORIAS"})
        i.fieldByName(c).setDisplayFormat("##,###,##0.00");
    i.fieldByName("VALOR_UNITARIO").setDisplayFormat("##,###,##0.00000000");
    i.fieldByName("PESO").setDisplayFormat("##,###,##0.0000");
    for (const char* c : {"INSS", "IRRF", "IPI"}) i.fieldByName(c).setDisplayFormat("##0.00");
    for (const char* c : {"ICMS", "REDUCAO_BASE_ICMS"}) i.fieldByName(c).setDisplayFormat("##0.0000");
    // A note with items keeps its category: number, taxes and layout follow from it. Removing the
    // last item frees the field again, as far as the note's situation allows.
    const bool temItens = !i.isEmpty();
    DBEdit17->setEnabled(!temItens);
    b_modifica_item->setEnabled(temItens);
    b_exclui_item->setEnabled(temItens);
    Modifica1->setEnabled(temItens);
    Exclui1->setEnabled(temItens);
    const QString situacao = nota().fieldByName("SITUACAO").asString();
    // Enables or disables whole panels by the situation, which can open the category field again;
    // the line after it closes the field once more for a note with items.
    AtivaDesativaTela(!(situacao == "G" || situacao == "I" || situacao == "C" || situacao == "R"));
    if (temItens) DBEdit17->setEnabled(false);
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterInsert() {
    db::Query& i = *Q_Item_Servico;
    // The item is tied to the note and receives its key at insert, so the cached update can write
    // it and dependent rows can refer to it before the item is posted.
    i.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    i.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO")
        .setValue(ProximoSequencial("KORVA_MAT.SQ_ITEM_NOTA_SERVICO"));
    i.fieldByName("CONTADOR").setValue(i.recordCount());
    // An item starts as product "P"; on electronic service notes Q_Item_ServicoBeforePost turns it
    // into "S".
    i.fieldByName("TIPO").setValue("P");
    i.fieldByName("MODALIDADE_ICMS").setValue(3);
    i.fieldByName("MOTREDADREM").setValue(9);
    // Amounts, rates and flags start at 0 and not null, so calculations and comparisons made while
    // the item is being typed have a number to work with. A new numeric column that the editor
    // calculates with belongs in this list.
    for (const char* c : {"QUANTIDADE",
                          "VALOR_UNITARIO",
                          "VALOR_TOTAL",
                          "PESO",
                          "INSS",
                          "IRRF",
                          "ISS",
                          "IPI",
                          "ICMS",
                          "REDUCAO_BASE_ICMS",
                          "DESCONTO_PERCENTUAL",
                          "DESCONTO_VALOR",
                          "IPI_VALOR",
                          "DESPESAS_ACESSORIAS",
                          "ICMS_DIFERIDO",
                          "PERCENTUAL_INDICE_MISTURA",
                          "BASE_ICMS_MANUAL",
                          "BASE_ICMS_ST_MANUAL",
                          "BASE_PIS_MANUAL",
                          "BASE_COFINS_MANUAL",
                          "LIBERADO_BASE_CALCULO_IBS_CBS",
                          "LIBERADO_DIFERIMENTO_IBS_UF",
                          "LIBERADO_VALOR_IBS_UF",
                          "LIBERADO_DIFERIMENTO_IBS_MUN",
                          "LIBERADO_VALOR_IBS_MUN",
                          "LIBERADO_DIFERIMENTO_CBS",
                          "LIBERADO_VALOR_CBS",
                          "BASE_CALCULO_IBS_CBS",
                          "ALIQUOTA_IBS_UF",
                          "ALIQUOTA_REDUCAO_IBS_UF",
                          "PERC_DIFERIMENTO_IBS_UF",
                          "VALOR_DIFERIMENTO_IBS_UF",
                          "ALIQUOTA_EFETIVA_IBS_UF",
                          "VALOR_IBS_UF",
                          "ALIQUOTA_IBS_UF_GOV",
                          "VALOR_IBS_UF_GOV",
                          "ALIQUOTA_IBS_MUN",
                          "ALIQUOTA_REDUCAO_IBS_MUN",
                          "PERC_DIFERIMENTO_IBS_MUN",
                          "VALOR_DIFERIMENTO_IBS_MUN",
                          "ALIQUOTA_EFETIVA_IBS_MUN",
                          "VALOR_IBS_MUN",
                          "VALOR_IBS",
                          "ALIQUOTA_IBS_MUN_GOV",
                          "VALOR_IBS_MUN_GOV",
                          "ALIQUOTA_CBS",
                          "ALIQUOTA_REDUCAO_CBS",
                          "PERC_DIFERIMENTO_CBS",
                          "VALOR_DIFERIMENTO_CBS",
                          "ALIQUOTA_EFETIVA_CBS",
                          "VALOR_CBS",
                          "ALIQUOTA_CBS_GOV",
                          "VALOR_CBS_GOV"})
        i.fieldByName(c).setValue(0);
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforePost() {
    // Last check before an item is kept. It completes derived fields as well as refusing bad ones,
    // so the order of the blocks matters: later ones use values that earlier ones have filled.
    db::Query& i = *Q_Item_Servico;
    TF_Nota_Avulsa_Detalhe_Item& e = *item_;
    // Explains, sets the focus and throws, so code after a call to it is not reached. The
    // consecutive calls below rely on that and need no else.
    auto abandona = [](const QString& texto, QWidget* foco, ui::MessageKind tipo = ui::MessageKind::Error,
                       const QString& titulo = {}) {
        ui::showMessage(texto, tipo, titulo);
        if (foco && foco->isEnabled()) foco->setFocus();
        throw ui::Abort();
    };
    // The checks that need the editor's controls run when the editor is showing or works on this
    // query. A post from elsewhere passes on to the general rules at the end of the method.
    const bool mostrando = e.isVisible() || e.MainTable == &i;
    if (mostrando) {
        // Either the total was typed and the unit price follows from it, or the reverse. The
        // dependent one is calculated again here, so the checks see a consistent pair even if the
        // last field was not left.
        if (e.v_lancar_item_valor_total)
            e.Valor_Unitario();
        else
            e.Valor_Total();
        // Electronic service notes have none of the product taxes checked below; their items are
        // simply marked as services.
        if (NOTA_SERVICO_ELETRONICA != 1) {
            // The deferred share of ICMS is a percentage, so 0 and 100 are both accepted and the
            // values beyond them refused.
            const double diferido = i.fieldByName("ICMS_DIFERIDO").asFloat();
            if (diferido > 100)
                abandona(
                    "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!",
                    e.DBEditDiferido, ui::MessageKind::Error, "Atenção");
            if (diferido < 0)
                abandona(
                    "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
                    "verifique!",
                    e.DBEditDiferido, ui::MessageKind::Error, "Atenção");
            const QVariant st =
                BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "",
                           i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value());
            i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue(st);
            // The layout on show: the main tax tab, the value-added-tax sheet, or the second tab's sheets.
            const bool principal = e.tsICMS->tabVisible();
            const bool iva = !principal && e.V_LayoutIVA;
            // The code is judged by its description: an empty one means that the code is empty or
            // unknown. The value-added-tax layout has its own wording and field; the other two
            // differ in which control gets the focus.
            if (st.toString().isEmpty()) {
                if (iva) abandona("Rubro não informado ou inválido!", e.DBEditRubro);
                abandona("Situação tributária do ICMS não informada ou inválida!",
                         principal ? e.DBEdit25 : e.findChild<ui::DBEdit*>("DBEdit25Comp"));
            }
            if (!iva) {
                const QVariant ipi =
                    BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", "",
                               i.fieldByName("SITUACAO_TRIBUTARIA_IPI").value());
                i.fieldByName("DESCRICAO_SITUACAO_IPI").setValue(ipi);
                if (ipi.toString().isEmpty())
                    abandona("Situação tributária do IPI não informada ou inválida!", e.DBEditSituacaoIpi);
            }
            if (!i.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) {
                const db::ResultSet rs = conexao().select(
                    "SELECT TIPO_NATUREZA, NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE "
                    "CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'",
                    {{"C", i.fieldByName("CODIGO_NATUREZA_OPERACAO").value()}});
                // The nature's field sits on the ICMS page, which has to be the active one before
                // the field can take the focus.
                auto focaNatureza = [&e] {
                    e.PageControlImpostos->setActivePage(e.tsICMS);
                    if (e.DBEdit15->isEnabled()) e.DBEdit15->setFocus();
                };
                if (rs.rows.isEmpty()) {
                    ui::showMessage("Natureza de Operação inexistente !", ui::MessageKind::Error);
                    focaNatureza();
                    throw ui::Abort();
                }
                // The state rule of the note also applies to its items; the function passed along
                // opens the right page before the message's field is focused.
                ValidaNaturezaPorEstado(rs.rows[0].value(0).toString(), nullptr, focaNatureza);
                i.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(rs.rows[0].value(1));
            }
            if (!i.fieldByName("CODIGO_PRODUTO").asString().trimmed().isEmpty()) {
                // The highest positive price of the reference table set in the configuration. It
                // fills an empty VALOR_UNITARIO_PAUTA and leaves a typed one alone; for a product
                // without such a price the field becomes 0.
                const QVariant preco = conexao().scalar(
                    "SELECT MAX(IP.PRECO) FROM KORVA_VEN.ITEM_PRECO IP JOIN KORVA_VEN.PRODUTO P ON "
                    "P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                    " WHERE P.CODIGO_PRODUTO = :P AND IP.SEQUENCIAL_TABELA_PRECO = (SELECT MAX(TABELA_PAUTA) "
                    "FROM KORVA.CONFIG_KORVA)\n"
                    "   AND IP.PRECO > 0",
                    {{"P", i.fieldByName("CODIGO_PRODUTO").value()}});
                if (!preco.isNull()) {
                    if (i.fieldByName("VALOR_UNITARIO_PAUTA").isNull())
                        i.fieldByName("VALOR_UNITARIO_PAUTA").setValue(preco);
                } else {
                    i.fieldByName("VALOR_UNITARIO_PAUTA").setValue(0);
                }
            }
            // Assets are checked when the editor has asset control on: a cost object that is
            // filled in must be active, and for operation "T" a filled write-off type must be one
            // classified as 'T'.
            if (e.v_controle_patrimonial == 1) {
                const QString objeto = i.fieldByName("CODIGO_OBJETO_CUSTO_BEM").asString().trimmed();
                if (!objeto.isEmpty() &&
                    conexao()
                            .scalar("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O "
                                    "AND ATIVO = 1",
                                    {{"O", i.fieldByName("CODIGO_OBJETO_CUSTO_BEM").value()}})
                            .toInt() == 0)
                    abandona("Objeto de Custo não está ativo! ", nullptr);
                if (!i.fieldByName("ID_TIPO_BAIXA_BEM").asString().trimmed().isEmpty() &&
                    e.operacao_controle_patrimonial == "T" &&
                    conexao()
                            .scalar("SELECT COUNT(*) FROM KORVA_FIS.TIPO_BAIXA_BEM WHERE ID_TIPO_BAIXA_BEM = :T "
                                    "AND CLASSIFICACAO = 'T'",
                                    {{"T", i.fieldByName("ID_TIPO_BAIXA_BEM").value()}})
                            .toInt() == 0)
                    abandona("É necessário informar um Tipo de Baixa de Transferência! ", nullptr);
                // The asset's key is found from the typed code at each post, so the two cannot
                // drift apart when the code is changed.
                i.fieldByName("ID_BEM").setValue(
                    BuscaValor("KORVA_FIS.BEM", "ID_BEM", "CODIGO_BEM", "", i.fieldByName("CODIGO_BEM").value()));
            }
            if (!e.ValidaProdutoServico()) throw ui::Abort();
            const QString pis = i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString().trimmed();
            const bool metodoB = e.metodo_pis_cofins == "METODO_B";
            ui::DBEdit* campoPis = principal ? e.DBEditSituacaoPis : e.findChild<ui::DBEdit*>("DBEditSituacaoPisComp");
            if (iva) {
                // The value-added-tax layout has no PIS/COFINS.
            } else if (!pis.isEmpty()) {
                // MAX makes the statement return one row in any case, so an unknown situation
                // shows up as null and not as an empty result.
                const QVariant descricao = conexao().scalar(
                    "SELECT /*PRG# 1501*/ MAX(DESCRICAO) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE "
                    "CODIGO_SITUACAO = :C",
                    {{"C", pis}});
                if (descricao.isNull()) {
                    if (principal && metodoB) e.parametros_pis_cofins_metodo_b();
                    abandona("Situação Tributária do PIS/COFINS não cadastrada!", campoPis);
                }
                i.fieldByName("DESCRICAO_SITUACAO_PIS").setValue(descricao);
                // The main layout has one field for both taxes, so COFINS takes the PIS situation.
                // The second tab has two fields, and there they are compared instead of copied.
                if (principal) {
                    i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(pis);
                } else if (i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString().trimmed() != pis) {
                    // The second tab types COFINS apart: it must be PIS's situation.
                    e.pgcComplemento->setActivePage(e.tsCompCOFINS);
                    abandona("Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!",
                             e.DBEditSituacaoCofinsComp, ui::MessageKind::Warning);
                }
            } else if (!metodoB || !principal) {
                abandona("É necessário informar a situação tributária de PIS/COFINS!", campoPis);
            } else {
                // On the main layout under METODO_B an empty situation is no error: the editor's
                // own parameters fill it in.
                e.parametros_pis_cofins_metodo_b();
            }
            if (i.fieldByName("TIPO").asString() == "P") itemCombustivel();
            // Warehouse 0 or empty means that none was chosen, and it is accepted. A chosen one
            // must hold a stock record of the item's material, or the movement would have no place
            // to go.
            const double almoxarifado = i.fieldByName("CODIGO_ALMOXARIFADO").asFloat();
            if (almoxarifado != 0 &&
                conexao()
                        .scalar("SELECT COUNT(*) FROM KORVA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :A AND "
                                "CODIGO_MATERIAL = :M",
                                {{"A", almoxarifado}, {"M", i.fieldByName("CODIGO_MATERIAL").value()}})
                        .toInt() == 0)
                abandona(
                    "Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na "
                    "Aba Estoque.",
                    e.DBEditAlmoxarifado, ui::MessageKind::Warning);
        } else {
            i.fieldByName("TIPO").setValue("S");
        }
        // Applies to product and service items alike: three assets tied to an item of quantity 2
        // are refused, three to a quantity of 3 are accepted.
        if (e.quantidadeBens() > i.fieldByName("QUANTIDADE").asFloat())
            abandona("A quantidade de bens não pode ser menor que a quantidade total de itens!",
                     e.DBEditQuantidade, ui::MessageKind::Warning);
    }
    // From here on the rules hold for posts from anywhere, not just from the editor. Negative
    // interstate shares are stored as 0.
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (i.fieldByName(c).asFloat() < 0) i.fieldByName(c).setValue(0);
    // The rate used for the NF-e mirrors the item's ICMS rate at each post, so it must not be set
    // separately elsewhere.
    i.fieldByName("ALIQUOTA_ICMS_NFE").setValue(i.fieldByName("ICMS").value());
    db::Field& natureza = i.fieldByName("CODIGO_NATUREZA_OPERACAO");
    db::Field& dief = i.fieldByName("OPERACAO_ST_DIEF");
    // The code is worked out again when the nature changed and the code itself did not. If the
    // user altered both, the typed code stays; if the nature is the same, nothing is touched. The
    // value passed is the sum of the ICMS ST and the retained ICMS ST.
    if (natureza.oldValue().toDouble() != natureza.asFloat() && dief.oldValue().toDouble() == dief.asFloat())
        dief.setValue(OperacaoSTDIEF(
            "'DE'", natureza.asFloat(),
            i.fieldByName("VALOR_ICMS_ST").asFloat() + i.fieldByName("VALOR_ICMS_ST_RETIDO").asFloat()));
    // Enforced when the accounting panel is in use and the account asks for a cost centre. A cost
    // object that is empty reads as 0 and is refused along with it.
    if (!e.pnlContabil->isHidden() && i.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 1 &&
        i.fieldByName("CODIGO_OBJETO_CUSTO").asFloat() == 0)
        abandona(QString("A Conta Contábil %1 requer Objeto de Custo e este não foi informado!")
                     .arg(i.fieldByName("CONTA").asString() + "-" + i.fieldByName("DESCRICAO_CONTA_CONTABIL").asString()),
                 e.DBEditObjetoCusto, ui::MessageKind::Warning, "Atenção");
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterPost() {
    // Written at once, inside the item editor's transaction (its own apply then finds nothing pending).
    Q_Item_Servico->applyUpdates();
    Q_Item_Servico->commitUpdates();
    // With argument 0 this step does not ask anything while the item's transaction is open.
    // AoGravarItem generates the lines again after the apportionment, when the discounts are
    // final.
    if (paisEmpresa() == 55) GerarTributacaoNota(0);
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforeDelete() {
    // The rows that refer to the item are deleted first, while its key can still be read from the
    // current row. These statements go to the database directly, not through the cached updates.
    conexao().execute("DELETE FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                      {{"I", Q_Item_Servico->fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
    conexao().execute("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO_BEM WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                      {{"I", Q_Item_Servico->fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
}

// --- Receivables ---------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::Q_Titulo_ReceberAfterOpen() {
    // Not all of these columns need to be in the result, so each is looked up with findField and
    // skipped when absent.
    for (const char* c : {"VALOR", "VALOR_RECEBIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA"})
        if (db::Field* f = Q_Titulo_Receber->findField(c)) f->setDisplayFormat("##,###,##0.00");
    const bool tem = !Q_Titulo_Receber->isEmpty();
    // Once the note has receivables its client stays: the titles were made out to it.
    if (!tem) {
        // Without titles the client is opened unless the note's situation is "I". The active test
        // matters because this query can be opened while the browse window's list is closed.
        if (nota().active() && nota().fieldByName("SITUACAO").asString() != "I") habilitaCampoCliente(true);
    } else if (b_cliente->isEnabled()) {
        habilitaCampoCliente(false);
    }
    // Changing and deleting need a title to work on. The add button is not touched, since an empty
    // list is where it is needed.
    for (QWidget* w : std::initializer_list<QWidget*>{b_modifica_titulo, b_exclui_titulo}) w->setEnabled(tem);
    for (ui::MenuItem* m : {Modifica2, Exclui2}) m->setEnabled(tem);
}

void TF_Nota_Avulsa_Detalhe::habilitaCampoCliente(bool habilita) {
    DBEditCliente->setEnabled(habilita);
    b_cliente->setEnabled(habilita);
}

void TF_Nota_Avulsa_Detalhe::b_add_tituloClick() {
    if (!b_add_titulo->isEnabled()) return;
    // The title is related to the note by its key, so the note must be stored before the
    // receivables window opens.
    GravaIntermediaria();
    if (vObrigatorioTituloReceber == 2) {
        ui::showMessage(
            "Atenção! Para esta Categoria de Saída está configurado que não é permitido lançamento de Título "
            "a "
            "Receber! Verifique!",
            ui::MessageKind::Warning);
        return;
    }
    // A window made for this one operation and destroyed when the method ends; its query is
    // separate from the list shown on the tab, which is why that list is reopened afterwards.
    TF_Titulo_Receber_Novo titulos(this);
    titulos.avulsa = true;
    titulos.vSeqNotaSaida = nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    db::Query& q = *titulos.Q_Titulo_Receber;
    q.close();
    q.paramByName("EMPRESA").setValue(browser_->empresaSelecionada());
    // No existing title is wanted, so the query is opened with key -1 and the three situation
    // filters off, just to have an open data set for the insert.
    q.paramByName("CHAVE").setValue(-1);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setValue("N");
    q.open();
    // Assigning the event replaces the window's own handler, so that one is called first and the
    // note's defaults are laid over its values. It must be in place before B_NovoClick, which
    // makes the insert.
    q.afterInsert = [this, &titulos](db::Query& t) {
        titulos.Q_Titulo_ReceberAfterInsert(t);
        NovoTituloReceberAfterInsert(t);
    };
    titulos.B_NovoClick();
    reabre(*Q_Titulo_Receber);
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::b_modifica_tituloClick() {
    if (!b_modifica_titulo->isEnabled()) return;
    if (!Q_Titulo_Receber->isEmpty()) {
        TF_Titulo_Receber_Novo titulos(this);
        titulos.avulsa = true;
        titulos.vSeqNotaSaida = nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
        db::Query& q = *titulos.Q_Titulo_Receber;
        q.close();
        q.paramByName("EMPRESA").setValue(browser_->empresaSelecionada());
        // Opened on the selected title with the three situation filters on, so the title is found
        // whether it is open, settled or overdue.
        q.paramByName("CHAVE").setValue(Q_Titulo_Receber->fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setValue("S");
        q.open();
        titulos.B_AlteraClick();
        reabre(*Q_Titulo_Receber);
    }
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::b_exclui_tituloClick() {
    if (!b_exclui_titulo->isEnabled() || Q_Titulo_Receber->isEmpty()) return;
    if (ui::ask("Deseja excluir registro?") != ui::mrYes) return;
    // The key is read before anything is reopened, because the delete below needs the title the
    // user confirmed.
    const QVariant titulo = Q_Titulo_Receber->fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    // A written-off title stays: the payment it records would be lost with it.
    if (!Q_Titulo_Receber->fieldByName("DATA_BAIXA").isNull()) {
        ui::showMessage(
            "A exclusão do Titulo não será permitida, pois existem títulos Baixados para esta Nota",
            ui::MessageKind::Warning);
        throw ui::Abort();
    }
    // The relationship rows go before the title they refer to. The block carries its own COMMIT,
    // so the deletion is final at once and does not wait for the note to be saved; cancelling the
    // note afterwards does not bring the title back.
    conexao().execute(
        "BEGIN /*PRG# 4488*/ DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
        "SEQUENCIAL_TITULO_RECEBER = :T;\n"
        " DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T; COMMIT; END;",
        {{"T", titulo}});
    reabre(*Q_Titulo_Receber);
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::Total_Titulo() {
    // A category that forbids titles has nothing to compare.
    if (vObrigatorioTituloReceber == 2) return;
    reabre(*Q_Titulo_Receber);
    const double soma = conexao()
                            .scalar(
                                "SELECT NVL(SUM(T.VALOR), 0) FROM KORVA_FIN.TITULO_RECEBER T, "
                                "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                " WHERE R.SEQUENCIAL_NOTA_SAIDA = :N AND T.SEQUENCIAL_TITULO_RECEBER = "
                                "R.SEQUENCIAL_TITULO_RECEBER",
                                {{"N", nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}})
                            .toDouble();
    // Both amounts are compared as formatted text, that is, at two decimals, so a remainder such
    // as 100.0000001 against 100 raises no warning. A difference is reported and does not stop the
    // user.
    const QString s = db::formatFloat("##,###,###,##0.00", soma);
    const QString t = db::formatFloat("##,###,###,##0.00", nota().fieldByName("VALOR_TOTAL").asFloat());
    if (s != t)
        ui::showMessage("AVISO: O valor total das duplicatas ( " + s +
                        " ) não confere com o total da nota ( " + t + " ) !");
}

// --- Closing, reopening, cancelling --------------------------------------------------------------

bool TF_Nota_Avulsa_Detalhe::NFeTrasmitidaForaSistema() {
    return conexao()
               .scalar(
                   "SELECT NVL(NFE_TRANSMITIDA_FORA_SISTEMA, 0) FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE "
                   "SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                   {{"C", nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}})
               .toInt() == 1;
}

void TF_Nota_Avulsa_Detalhe::AutorizaNFeForaSistema() {
    // Does nothing for categories transmitted by the system itself. For the others the fiscal note
    // is marked "A" here, identified by the note's key and also by series, company and number, so
    // the header must have been saved with its final number before.
    if (!NFeTrasmitidaForaSistema()) return;
    db::Query& n = nota();
    conexao().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA = :N AND SERIE = :S\n"
        "   AND CODIGO_EMPRESA = :E AND NUMERO_DOCUMENTO = :D AND TIPO_DOCUMENTO = 1",
        {{"N", n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()},
         {"S", n.fieldByName("SERIE").value()},
         {"E", n.fieldByName("CODIGO_EMPRESA").value()},
         {"D", n.fieldByName("NOTA_SAIDA").value()}});
}

void TF_Nota_Avulsa_Detalhe::b_conferir_notaClick() {
    db::Query& n = nota();
    if (b_conferir_nota->caption() == "Fec&har") {
        // Validation works on the stored note, so what is being typed is saved first.
        if (emEdicao()) GravaIntermediaria();
        // A missing guide number or state does not forbid closing; the user is told what is absent
        // and may go on. Any answer but yes leaves the note open.
        if (NotaExigeGTA(n.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()) &&
            (n.fieldByName("GTA_NUMERO").asFloat() == 0 || n.fieldByName("GTA_UF").asString().isEmpty())) {
            if (ui::ask("A empresa " + n.fieldByName("CODIGO_EMPRESA").asString() +
                        " está configurada para gerar as tags da Guia de Trânsito no xml, a nota possui "
                        "itens de NCM "
                        "configurados como Animal Vivo e não foi informado os campos da gupo Guia de "
                        "Trânsito Animal. "
                        "Deseja continuar?") != ui::mrYes)
                return;
        }
        // Key and freight are read before Verifica_Divergencias, because a note without
        // divergences closes this window there, and the browse list is then reopened and may stand
        // on another row.
        const QVariant seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        const double frete = n.fieldByName("FRETE").asFloat();
        Verifica_Divergencias();
        if (frete > 0)
            conexao().execute(
                "BEGIN KORVA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(:SEQUENCIAL_NOTA); END;",
                {{"SEQUENCIAL_NOTA", seq}});
        return;
    }
    // Reopening clears SITUACAO, the field that locks the window, and sets SITUACAO_NOTA to "P".
    // It is saved at once, so the note is open for other users too, and editing resumes with the
    // controls enabled.
    if (!emEdicao()) n.edit();
    n.fieldByName("SITUACAO").clear();
    n.fieldByName("SITUACAO_NOTA").setValue("P");
    Grava();
    n.edit();
    AtivaDesativaTela(true);
}

void TF_Nota_Avulsa_Detalhe::Verifica_Divergencias() {
    db::Query& n = nota();
    const QVariant seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // The procedure checks the stored note and leaves its findings in NOTA_SAIDA_DIVERGENCIA; the
    // window decides by their number and does not judge the note itself.
    conexao().execute("BEGIN KORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(:SEQUENCIAL_NOTA); END;",
                      {{"SEQUENCIAL_NOTA", seq}});
    const int total = conexao()
                          .scalar(
                              "SELECT COUNT(1) TOTAL FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE "
                              "SEQUENCIAL_NOTA_SAIDA = :N",
                              {{"N", seq}})
                          .toInt();
    if (!emEdicao()) n.edit();
    // A clean note gets "I" when it is transmitted outside the system and "G" otherwise, in both
    // situation fields. The save comes before the authorization, which looks the fiscal note up by
    // the stored values, and the window closes last.
    if (total == 0) {
        const QString letra = NFeTrasmitidaForaSistema() ? "I" : "G";
        n.fieldByName("SITUACAO").setValue(letra);
        n.fieldByName("SITUACAO_NOTA").setValue(letra);
        Grava();
        AutorizaNFeForaSistema();
        closeForm();
        return;
    }
    // With divergences just SITUACAO_NOTA changes, to "D". SITUACAO stays free of a locking
    // letter, so the note remains open for correction.
    n.fieldByName("SITUACAO_NOTA").setValue("D");
    Grava();
    n.edit();
    // The list is reopened by hand because ativaAba keeps the page-change handler, which would do
    // it, from running.
    reabre(*Q_Divergencias);
    ativaAba(TabDivergencias);
}

void TF_Nota_Avulsa_Detalhe::B_CancelaClick() {
    if (ui::ask("Deseja Cancelar a Nota Fiscal?") != ui::mrYes) return;
    // A note that is still open is closed first, by the same path as the button, so it passes the
    // validation before it is cancelled.
    if (b_conferir_nota->caption() == "Fec&har") b_conferir_notaClick();
    // Read from the table and not from the header in memory, which may not show an id written by
    // the database meanwhile. Without a fiscal note there is nothing to cancel, and the method
    // ends.
    const QVariant id = conexao().scalar(
        "SELECT MAX(ID_NOTA_FISCAL) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
        {{"N", nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    if (id.isNull()) return;
    cancelarNfeSistema(id.toInt(), DataHoraServidor());
    closeForm();
}

void TF_Nota_Avulsa_Detalhe::cancelarNfeSistema(int idNotaFiscal, const QDateTime& data_cancelamento) {
    try {
        // The user is set in the same block as the cancellation, so both run in one session and
        // one call. The arguments without a value are passed as typed nulls, so that the binding
        // still knows they are text.
        conexao().execute(
            "BEGIN KORVA.PKG_KORVA.SET_USUARIO(USER);\n"
            " korva_nfe.pkg_nota_fiscal.cancelar_nfe(:id_nota_fiscal, :reimprime_nota, :justificativa,\n"
            "   :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, :sequencia_pedido_destino); "
            "END;",
            {{"id_nota_fiscal", idNotaFiscal},
             {"reimprime_nota", 0},
             {"justificativa", QString("Erro na Digitação da Nota Fiscal")},
             {"data_cancelamento", data_cancelamento},
             {"motivo_cancelamento", QVariant(QMetaType(QMetaType::QString))},
             {"id_recepcao_fisica", QVariant(QMetaType(QMetaType::QString))},
             {"sequencia_pedido_destino", QVariant(QMetaType(QMetaType::QString))}});
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
    closeForm();
}

// --- Containers and referenced documents ----------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::b_AddContainerClick() {
    if (emEdicao()) GravaIntermediaria();
    // The row editor receives the query and works on it; the list is reopened afterwards so that
    // the new row appears in key order.
    container_->NovoRegistro(*Q_Container);
    reabre(*Q_Container);
}

void TF_Nota_Avulsa_Detalhe::b_ModificaContainerClick() {
    if (Q_Container->isEmpty()) return;
    if (emEdicao()) GravaIntermediaria();
    container_->AlteraRegistro(*Q_Container);
}

void TF_Nota_Avulsa_Detalhe::b_ExcluiContainerClick() {
    if (Q_Container->isEmpty()) return;
    if (emEdicao()) GravaIntermediaria();
    container_->ExcluiRegistro(*Q_Container);
    reabre(*Q_Container);
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerAfterInsert() {
    // The key comes from the sequence at insert, as with items and tax lines, and the note's key
    // ties the row to the header stored just before.
    Q_Container->fieldByName("ID_NOTA_SAIDA_ORDEM_SERVICO")
        .setValue(ProximoSequencial("KORVA_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO"));
    Q_Container->fieldByName("SEQUENCIAL_NOTA_SAIDA")
        .setValue(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerAfterOpen() {
    // On a locked note, recognized by the button's caption, the buttons stay as AtivaDesativaTela
    // left them. Otherwise a list with rows would enable them again.
    if (b_conferir_nota->caption() == "&Reabrir") return;
    const bool tem = !Q_Container->isEmpty();
    b_ModificaContainer->setEnabled(tem);
    b_ExcluiContainer->setEnabled(tem);
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerBeforePost() {
    // The three columns are required and are checked in this order, so the user is told of one gap
    // at a time. The Abort stops the post and the row stays in the editor.
    const std::pair<const char*, const char*> exigidos[] = {
        {"NUMERO_OS", "O Número OS deve ser informado!"},
        {"NUMERO_CONTAINER", "O Número Container deve ser informado!"},
        {"TIPO_CONTAINER", "O Tipo Container deve ser informado!"}};
    for (const auto& [campo, texto] : exigidos) {
        if (Q_Container->fieldByName(campo).asString().trimmed().isEmpty()) {
            ui::showMessage(texto);
            throw ui::Abort();
        }
    }
}

void TF_Nota_Avulsa_Detalhe::bAdicionaDocumentosReferenciadosClick() {
    if (!bAdicionaDocumentosReferenciados->isEnabled()) return;
    if (emEdicao()) GravaIntermediaria();
    // The dialog lives for this call and gets the key of the note, stored just before if it was
    // being edited. The list is reopened whatever the user did in it.
    TF_Nota_Avulsa_Detalhe_Documentos_Referenciados dialogo(
        this, nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    dialogo.showModal();
    reabre(*Q_NotaSaidaDocumentos);
}

void TF_Nota_Avulsa_Detalhe::bExcluiDocumentosReferenciadosClick() {
    if (!bExcluiDocumentosReferenciados->isEnabled()) return;
    if (emEdicao()) GravaIntermediaria();
    // The block commits by itself, so the reference is gone at once and independently of the
    // note's own save. The row is removed by its own key, which leaves other references to the
    // same document alone.
    if (!Q_NotaSaidaDocumentos->isEmpty() && ui::ask("Deseja excluir registro?") == ui::mrYes)
        conexao().execute(
            "BEGIN /*PRG# 4488*/ DELETE FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE ID_NOTA_SAIDA_DOCUMENTOS "
            "= :ID; COMMIT; END;",
            {{"ID", Q_NotaSaidaDocumentos->fieldByName("ID_NOTA_SAIDA_DOCUMENTOS").value()}});
    reabre(*Q_NotaSaidaDocumentos);
}
