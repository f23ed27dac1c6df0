/*
 * Lists the freight bills of one company and period and runs the commands on them: edit, delete,
 * print, cancel, send back to pending, release for emission and make manifests. Each filter change
 * goes through FiltrarTipo, which rebinds and reopens Q_Fretes, and AtualizaBotoes then enables
 * the commands that fit the row under the cursor. Printing checks the kinds of payer, asks for
 * title data, has the database package generate the documents and sends the pages last. The
 * commands share the cursor of Q_Fretes, which their loops move by bookmark, and the title fields
 * of the window, which must be filled before GerarNotaFretes reads them.
 */
#include "notes/freight/fretes_ctrc.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "notes/freight/fretes_ctrc_detalhe.h"
#include "notes/freight/fretes_ctrc_titulo.h"
#include "notes/freight/manifesto_carga.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// Set by the constructor and cleared by the destructor. B_PrintClick hands its address to a
// configured print routine, so it must point at the live window while that routine runs.
TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

// Dereferences the default database directly, so one has to be set before the first call.
db::Database& base() { return *db::defaultDatabase(); }

const char* const kSelecione = "ATENÇÃO: É necessário selecionar o(s) frete(s) !";

// The bill's columns the list writes (every one but the situation, the audit columns and the documents
// the package links).
const QStringList kEditaveis = {
    "CODIGO_EMPRESA", "NUMERO_CTRC", "SERIE", "DATA_EMISSAO", "SITUACAO_CTE", "TIPO_CONHECIMENTO", "TIPO_SERVICO",
    "TIPO_FRETE", "QUEMPAGA", "TIPO_PRECO", "CODIGO_NATUREZA_OPERACAO", "SITUACAO_TRIBUTACAO_ICMS",
    "ALIQUOTA_REDUCAO", "ID_ENTIDADE_REMETENTE", "ID_ENTIDADE_DESTINATARIO", "ID_ENTIDADE_CONSIGNATARIO",
    "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO", "ENDERECO_CONSIGNATARIO",
    "CIDADE_CONSIGNATARIO", "UF_CONSIGNATARIO", "PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO",
    "ID_PROPRIEDADE_REMETENTE", "ID_PROPRIEDADE_DESTINATARIO", "ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA",
    "ID_CIDADE_PLACA", "UF_PLACA", "SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA_TRANSPORTADA", "SERIE_NF_TRANSPORTADA",
    "EMISSAO_NF_TRANSPORTADA", "TOTAL_NF_TRANSPORTADA", "MODELO_NF_TRANSPORTADA", "NOTA_PROPRIA",
    "ID_NATUREZA_CARGA", "QTDE_VOLUMES", "ESPECIE", "PESO_FATURA", "M3_LITROS", "TOTAL_FATURA", "UNIDADE_MEDIDA",
    "PESO_FRETE", "ID_PRECO_FRETE", "CODIGO_FRETE", "EMPRESA_ORIGEM_FRETE", "VALOR_SUBTOTAL", "VALOR_SEC_CAT",
    "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS",
    "OBSERVACAO", "MARCA_VEICULO", "PLACA", "PLACA_CARRETA", "CODIGO_VEICULO", "CODIGO_MOTORISTA", "TRANSPORTADORA",
    "TIPO_VIAGEM", "ID_VIAGEM_TRANSPORTADORA", "DATA_RETORNO", "DATA_PREVISAO_ENTREGA", "NUMERO_RNTRC", "SEGURADORA",
    "NUMERO_APOLICE", "AVERBACAO", "RESPONSAVEL_SEGURO"};
// A null in these columns is stored as 0 on insert. The order matters: afterInsert takes the first
// nine, VALOR_SUBTOTAL to VALOR_ICMS, as the amounts to start at 0, so a new column belongs after
// them unless it is to start at 0 too.
const QStringList kNvlInsert = {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
                                "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "PROPRIEDADE_RURAL_REMETENTE",
                                "PROPRIEDADE_RURAL_DESTINATARIO", "CODIGO_FRETE"};

// Columns selected as they are stored (the rest have a form of their own in the list).
QString colunasLidas() {
    // sqlFretes selects these through an expression under the same name. Left in the plain list as
    // well, they would appear twice in the inner query, and the outer SELECT * would fail as
    // ambiguous. UF_PLACA is here because that name carries the plate city's state in the list,
    // while the bill's own value comes as UF_PLACA_V.
    static const QStringList formadas = {"DATA_EMISSAO", "VALOR_SUBTOTAL", "VALOR_TOTAL", "BASE_CALCULO",
                                         "CODIGO_NATUREZA_OPERACAO", "NOTA_SAIDA_TRANSPORTADA",
                                         "PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO", "UF_PLACA"};
    // Columns read but absent from kEditaveis. AtualizaBotoes depends on SITUACAO and LIBERADO,
    // and the commands take ID_FRETE_CTRC from the row.
    QStringList c{"FR.ID_FRETE_CTRC", "FR.SITUACAO", "FR.LIBERADO", "FR.DATA_INCLUSAO", "FR.USUARIO_INCLUSAO",
                  "FR.USUARIO_CANCELAMENTO", "FR.ALTERADO", "FR.USUARIO_ALTERACAO", "FR.SEQUENCIAL_NOTA_ENTRADA",
                  "FR.SEQUENCIAL_NOTA_SAIDA_FRETE"};
    // A column added to kEditaveis is read and written without further work, unless it needs an
    // expression; then it goes into formadas and into sqlFretes too.
    for (const QString& k : kEditaveis)
        if (!formadas.contains(k)) c << "FR." + k;
    return c.join(", ");
}

// The period (whole days) as a range on the issue date: the same bills as its day between the period's, and
// the company's date index serves it.
QString sqlFretes() {
    // The inner joins drop a bill with no sender, recipient, cargo nature, collection city or
    // delivery city; beforePost demands those same five. The period is half open: from the 10th to
    // the 10th reads from the 10th at 00:00 up to, but not including, the 11th at 00:00, so a bill
    // issued at 18:30 is found. The operation code is formed as text: 5353 gives "5353" and 5353.1
    // gives "5353.1". The transported note falls back to the linked outgoing note's number, then
    // to 0.
    return "SELECT * FROM (SELECT /*PRG# 5128*/ " + colunasLidas() +
           ",\n TRUNC(FR.DATA_EMISSAO) DATA_EMISSAO, ROUND(FR.VALOR_SUBTOTAL, 2) VALOR_SUBTOTAL,"
           " ROUND(FR.VALOR_TOTAL, 2) VALOR_TOTAL, ROUND(FR.BASE_CALCULO, 2) BASE_CALCULO,\n"
           " TRIM(DECODE(FR.CODIGO_NATUREZA_OPERACAO, TRUNC(FR.CODIGO_NATUREZA_OPERACAO),"
           " TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO, '9999'), TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO, '9999.9')))"
           " CODIGO_NATUREZA_OPERACAO,\n"
           " NVL(FR.NOTA_SAIDA_TRANSPORTADA, NVL(NS.NOTA_SAIDA, 0)) NOTA_SAIDA_TRANSPORTADA,"
           " NVL(FR.PROPRIEDADE_RURAL_REMETENTE, 0) PROPRIEDADE_RURAL_REMETENTE,"
           " NVL(FR.PROPRIEDADE_RURAL_DESTINATARIO, 0) PROPRIEDADE_RURAL_DESTINATARIO, FR.UF_PLACA UF_PLACA_V,\n"
           " ER.NOME NOME_REMETENTE, ER.ENDERECO || ' ' || ER.NUMERO END_REMETENTE, ER.CIDADE CID_REMETENTE,"
           " ER.UF UF_REMETENTE, ER.CPF_CNPJ CPF_CNPJ_REMETENTE, ER.RG_INSCRICAO RG_INSC_REMETENTE,\n"
           " ED.NOME NOME_DESTINATARIO, ED.ENDERECO || ' ' || ED.NUMERO END_DESTIN, ED.CIDADE CID_DESTIN,"
           " ED.UF UF_DESTIN, ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO, ED.RG_INSCRICAO RG_INSC_DESTINATARIO,\n"
           " EC.NOME NOME_CONSIGNATARIO, EC.CPF_CNPJ CPF_CNPJ_CONSIGNATARIO, EC.RG_INSCRICAO RG_INSC_CONSIGNATARIO,\n"
           " CC.DESCRICAO CIDADE_COLETA, CC.UF UF_COLETA, CE.DESCRICAO CIDADE_ENTREGA, CE.UF UF_ENTREGA,"
           " CP.DESCRICAO CIDADE_PLACA, CP.UF UF_PLACA,\n"
           " NS.CODIGO_EMPRESA EMPRESA_NOTA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO, NC.DESCRICAO DESCRICAO_NATUREZA,\n"
           " DECODE(FR.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por') PAGO_PAGAR,\n"
           " TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, TR.ENDERECO ENDERECO_TRANSPORTADORA,"
           " TR.CIDADE CIDADE_TRANSPORTADORA, TR.CGC CGC_TRANSPORTADORA, TR.TELEFONE TELEFONE_TRANSPORTADORA,\n"
           " NVL(FU.NOME, EFU.NOME) NOME_MOTORISTA, FU.CNH CNH_MOTORISTA, EFU.CPF_CNPJ CPF_MOTORISTA,"
           " EFU.RG_INSCRICAO RG_MOTORISTA, EFU.TELEFONE FONE_MOTORISTA,\n"
           " SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(FR.CODIGO_VEICULO), 1, 30) DESCRICAO_VEICULO,\n"
           " DECODE(FR.UNIDADE_MEDIDA, 0, 'M3', 1, 'KG', 2, 'TON', 3, 'UNIDADE', 4, 'LITROS') DESCRICAO_UNIDADE\n"
           " FROM KORVA_PEC.FRETE_CTRC FR\n"
           " JOIN KORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = FR.ID_ENTIDADE_REMETENTE\n"
           " JOIN KORVA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = FR.ID_ENTIDADE_DESTINATARIO\n"
           " LEFT JOIN KORVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = FR.ID_ENTIDADE_CONSIGNATARIO\n"
           " JOIN KORVA_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = FR.ID_NATUREZA_CARGA\n"
           " LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = FR.SEQUENCIAL_NOTA_SAIDA\n"
           " LEFT JOIN KORVA_FIN.CIDADE CP ON CP.ID_CIDADE = FR.ID_CIDADE_PLACA\n"
           " JOIN KORVA_FIN.CIDADE CC ON CC.ID_CIDADE = FR.ID_CIDADE_COLETA\n"
           " JOIN KORVA_FIN.CIDADE CE ON CE.ID_CIDADE = FR.ID_CIDADE_ENTREGA\n"
           " LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA TRI ON TRI.CODIGO_SITUACAO_TRIBUTARIA = FR.SITUACAO_TRIBUTACAO_ICMS\n"
           " LEFT JOIN KORVA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = FR.TRANSPORTADORA\n"
           " LEFT JOIN KORVA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = FR.CODIGO_MOTORISTA\n"
           " LEFT JOIN KORVA_VEN.ENTIDADE EFU ON EFU.ID_ENTIDADE = FU.ID_ENTIDADE\n"
           " WHERE FR.CODIGO_EMPRESA = :EMPRESA AND FR.SITUACAO IN (:Pendentes, :Impressos, :Cancelados)\n"
           "   AND FR.DATA_EMISSAO >= :DATA_INICIAL AND FR.DATA_EMISSAO < :DATA_FINAL + 1\n"
           " ORDER BY FR.NUMERO_CTRC, FR.DATA_EMISSAO)\n";
}

// Gives the SQL expression that stores a column. The three special columns are tested first, so
// they keep their own form whatever nvl says.
QString valorSql(const QString& coluna, bool nvl) {
    // Stores the whole part of the code: 5353.1 goes in as 5353.
    if (coluna == "CODIGO_NATUREZA_OPERACAO") return "TRUNC(:CODIGO_NATUREZA_OPERACAO)";
    // Drops the time of day, in line with the list, which shows the issue date as a whole day.
    if (coluna == "DATA_EMISSAO") return "TRUNC(:DATA_EMISSAO)";
    // The parameter has the list's name for the bill's own value. Binding :UF_PLACA would store
    // the state of the joined city instead.
    if (coluna == "UF_PLACA") return ":UF_PLACA_V";
    if (nvl) return "NVL(:" + coluna + ", 0)";
    return ":" + coluna;
}

// The caller owns the query; the ones made in the constructor are deleted in the destructor.
db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

// The paying party's tax number, and a company's, without ".", "/" and "-".
const char* const kPagador =
    "REPLACE(REPLACE(REPLACE(DECODE(NVL(F.QUEMPAGA, 0), 0, ER.CPF_CNPJ, ED.CPF_CNPJ), '.', ''), '/', ''), '-', '')";

}  // namespace

// Builds the queries first, then the controls that point at them, then the two printers. The
// handlers set here use members created further down, so they must not fire before the constructor
// has passed those lines.
TF_Fretes_CTRC::TF_Fretes_CTRC(QWidget* owner) : TF_EntryGrid2(owner, "F_Fretes_CTRC") {
    F_Fretes_CTRC = this;
    setCaption("Conhecimento de Transportes Rodoviário de Cargas");
    Q_Fretes = consulta(sqlFretes());
    // Posts and deletions stay in memory until applyUpdates, which lets ExcluirFretes send several
    // deletions in one transaction.
    Q_Fretes->cachedUpdates = true;
    upd_Fretes = new db::UpdateSql();
    // Names and values are paired by position, so what is appended to ins needs its value appended
    // to vals at the same step.
    QStringList ins{"ID_FRETE_CTRC", "LIBERADO"}, vals{":ID_FRETE_CTRC", ":LIBERADO"}, sets;
    for (const QString& c : kEditaveis) {
        ins << c;
        vals << valorSql(c, kNvlInsert.contains(c));
        // On update only CODIGO_FRETE turns null into 0; the other columns may be emptied by an
        // edit, although an insert stores 0 for those in kNvlInsert.
        sets << c + " = " + valorSql(c, c == "CODIGO_FRETE");
    }
    // The change marks go into the UPDATE alone. LIBERADO is in the INSERT alone, so an edit
    // leaves the release state as it is, and SITUACAO is in neither: it changes through direct
    // updates and the package.
    sets << "ALTERADO = :ALTERADO" << "USUARIO_ALTERACAO = :USUARIO_ALTERACAO";
    upd_Fretes->insertSQL.setText("INSERT /*PRG# 14960*/ INTO KORVA_PEC.FRETE_CTRC (" + ins.join(", ") + ")\nVALUES (" +
                                  vals.join(", ") + ")");
    upd_Fretes->modifySQL.setText("UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC SET " + sets.join(", ") +
                                  "\n WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
    upd_Fretes->deleteSQL.setText("DELETE /*PRG# 14960*/ FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
    Q_Fretes->updateObject = upd_Fretes;
    // Set in afterOpen because the fields come with the result, and FiltrarTipo reopens the query
    // on each filter change.
    Q_Fretes->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
            q.fieldByName(c).setDisplayFormat(",0.00");
        // Computed from the stored date: read as a date.
        q.fieldByName("DATA_EMISSAO").setDataType(db::FieldType::Date);
    };
    // Defaults of a new row. The editor may change them before the post; beforePost then checks
    // the outcome.
    Q_Fretes->afterInsert = [](db::Query& q) {
        q.fieldByName("NOTA_PROPRIA").setValue(1);
        for (const char* c : {"PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO", "TIPO_SERVICO",
                              "CODIGO_FRETE", "LIBERADO"})
            q.fieldByName(c).setValue(0);
        q.fieldByName("TIPO_VIAGEM").setValue("I");
        q.fieldByName("TIPO_CONHECIMENTO").setValue("N");
        q.fieldByName("SITUACAO_CTE").setValue("D");
        q.fieldByName("TIPO_FRETE").setValue("P");
        // Makes the new row count as pending in the list. The INSERT does not carry this column.
        q.fieldByName("SITUACAO").setValue("P");
        // The first nine names are the amounts. The three that follow them in kNvlInsert already
        // got 0 above.
        for (const QString& c : kNvlInsert.mid(0, 9)) q.fieldByName(c).setValue(0);
    };
    // The checks hang on the query rather than on the editor, so they hold for a post from
    // whichever window makes it.
    Q_Fretes->beforePost = [this](db::Query& q) { beforePost(q); };
    // Fires on cursor moves, including the bookmark jumps inside the command loops, so
    // AtualizaBotoes has to stay cheap and free of side effects on the data.
    Q_Fretes->afterScroll = [this](db::Query&) { AtualizaBotoes(); };
    MainTable = Q_Fretes;
    DS_Fretes = new db::DataSource(Q_Fretes);

    // Lists the companies the database permits this user. The label puts a two-digit code first,
    // so company 1 reads "( 01) " and then its name, the blank being the place TO_CHAR keeps for
    // the sign; ORDER BY 2 sorts on that label, which puts codes up to 99 in numeric order.
    Q_Empresa = consulta(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL, UF, CIDADE,"
        " RAMO_ATIVIDADE\n  FROM KORVA_FIS.EMPRESA EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1"
        " ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    // The join to the supplier is an inner one: a company whose parameters name no
    // FORNECEDOR_FRETE gives no row at all. parametro then answers false for every column and
    // GerarNotaFretes refuses to go on.
    Q_Parametros = consulta(
        "SELECT P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.SERIE, P.OBSERVACAO_CTRC, P.ICMS_PAGO_TOMADOR,"
        " P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE,\n P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE, P.IDENTIFICACAO_AMBIENTE_CTE,"
        " P.SERIE_CTE\n  FROM KORVA_VEN.PARAMETROS P, KORVA_MAT.FORNECEDOR F\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND F.CODIGO_FORNECEDOR = P.FORNECEDOR_FRETE");
    // Shared start of the two payer queries. It ends inside the WHERE, so what follows must begin
    // with AND, and its aliases F, ER and ED are the ones kPagador uses.
    const QString partes =
        " FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.ENTIDADE ER, KORVA_VEN.ENTIDADE ED\n"
        " WHERE F.ID_FRETE_CTRC = :id_frete_ctrc AND ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
        " AND ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n";
    // Tax numbers are compared without punctuation because they may be typed either way:
    // 12.345/67-8 and 12345678 count as equal.
    const QString cgc = "REPLACE(REPLACE(REPLACE(EM.CGC, '.', ''), '/', ''), '-', '')";
    // Gives a row when two things hold: the payer's tax number belongs to one of the registered
    // companies, and so does that of the supplier set for freight titles. The payer is the sender
    // when QUEMPAGA is null or 0, and the recipient for other values.
    Q_Verifica_Coligada = consulta(
        "SELECT 1" + partes + " AND EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA EM WHERE " + cgc + " = " + kPagador +
        ")\n AND EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS P, KORVA_MAT.FORNECEDOR FO, KORVA_VEN.ENTIDADE EF,"
        " KORVA_FIS.EMPRESA EM\n  WHERE P.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND FO.CODIGO_FORNECEDOR ="
        " P.FORNECEDOR_TITULO_FRETE AND EF.ID_ENTIDADE = FO.ID_ENTIDADE\n    AND " + cgc +
        " = REPLACE(REPLACE(REPLACE(EF.CPF_CNPJ, '.', ''), '/', ''), '-', ''))");
    // Gives a row when the company has GERAR_RECEBER_FRETE_TERCEIRO at 1 and the payer is none of
    // the registered companies. As Q_Verifica_Coligada needs the payer to be one, a bill cannot
    // satisfy both; it can satisfy neither.
    Q_Terceiros = consulta(
        "SELECT 1" + partes +
        " AND EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
        " AND P.GERAR_RECEBER_FRETE_TERCEIRO = 1)\n AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA EM WHERE " + cgc +
        " = " + kPagador + ")");
    // Sends a bill back to pending and marks it as altered. It leaves LIBERADO alone, which is why
    // the release command resets that column separately.
    Q_LiberaCTRC = consulta("UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1"
                            " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC");
    // The manifests the report printed: a cancelled one is left out of it and stays cancelled.
    Q_Imprime = consulta("UPDATE KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"
                         " AND SITUACAO <> 'C'");
    // Left joins keep a property without postal code or owner in the result. The tax number is the
    // property's own, or the owner's when it has none.
    Q_PropriedadeRural = consulta(
        "SELECT P.DESCRICAO \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF \"UF\","
        " P.ENDERECO || ' ' || P.NUMERO \"Endereco\", P.INSCRICAO_ESTADUAL \"Inscricao\","
        " NVL(P.CNPJ_PROPRIEDADE, E.CPF_CNPJ) \"CPF\"\n  FROM KORVA_PEC.PROPRIEDADE_RURAL P\n"
        "  LEFT JOIN KORVA_FIN.CEP CEP ON CEP.CEP = P.CEP LEFT JOIN KORVA_FIN.CIDADE C ON C.ID_CIDADE ="
        " NVL(CEP.CODIGO_CIDADE, CEP.ID_CIDADE)\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n WHERE P.ID_PROPRIEDADE_RURAL = :Propriedade");
    // Only the items of the manifests that are not cancelled.
    Q_Relatorio = consulta(
        "SELECT FR.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, NS.NOTA_SAIDA, NS.SERIE SERIE_NOTA, NS.VALOR_TOTAL,"
        " FR.PLACA, M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA,\n CL.RAZAO_SOCIAL CLIENTE, EM.RAZAO_SOCIAL EMPRESA,"
        " EM.CIDADE CIDADE_EMPRESA, M.OBSERVACAO\n"
        "  FROM KORVA_PEC.MANIFESTO_CARGA M JOIN KORVA_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA ="
        " M.ID_MANIFESTO_CARGA\n  JOIN KORVA_PEC.FRETE_CTRC FR ON FR.ID_FRETE_CTRC = M.ID_FRETE_CTRC\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
        " WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC AND NVL(M.SITUACAO, 'P') <> 'C'");

    // Filter bar.
    auto* filtro = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(filtro, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    // The list follows the choice at once, while the company's parameters are read when the focus
    // leaves the box.
    DBLookupComboBox1->onCloseUp = [this](QObject*) { FiltrarTipo(); };
    // parametro answers from this query, so it must be reopened whenever the company changes;
    // GerarNotaFretes reopens it for itself.
    DBLookupComboBox1->onExit = [this](QObject*) {
        Q_Parametros->close();
        Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
        Q_Parametros->open();
    };
    MovrenDateTimeEdit1 = ui::labelled(filtro, "Periodo", new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    MovrenDateTimeEdit2 = ui::labelled(filtro, "a", new ui::DateEdit(this, "MovrenDateTimeEdit2"));
    // Leaving the end date reads the list again. A new start date takes effect then, or with the
    // next change of another filter.
    MovrenDateTimeEdit2->onExit = [this](QObject*) { FiltrarTipo(); };
    cbPendentes = new ui::CheckBox(this, "cbPendentes", "Pendentes");
    cbImpressos = new ui::CheckBox(this, "cbImpressos", "Impressos");
    cbCancelados = new ui::CheckBox(this, "cbCancelados", "Cancelados");
    // Checked before onClick is attached below: FiltrarTipo uses DBGrid1, which does not exist yet
    // at this point.
    cbPendentes->setChecked(true);
    ui::setFontColor(cbPendentes, Qt::blue);
    ui::setFontColor(cbCancelados, Qt::red);
    for (ui::CheckBox* c : {cbPendentes, cbCancelados}) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
    }
    for (ui::CheckBox* c : {cbPendentes, cbImpressos, cbCancelados}) {
        filtro->addWidget(c);
        c->onClick = [this](QObject*) { FiltrarTipo(); };
    }

    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Fretes);
    // Edits go through the detail window; the grid serves to choose rows, and its marks are what
    // the print, cancel and release commands work on.
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->addColumn("NUMERO_CTRC", "Número", 60);
    DBGrid1->addColumn("DATA_EMISSAO", "Emissão", 75);
    DBGrid1->addColumn("NOME_REMETENTE", "Remetente", 200);
    DBGrid1->addColumn("NOME_DESTINATARIO", "Destinatário", 200);
    DBGrid1->addColumn("PESO_FRETE", "Peso Frete", 80);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Total", 80);
    DBGrid1->addColumn("PAGO_PAGAR", "Tipo", 60);
    DBGrid1->addColumn("SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int c) { OnCliqueTitulo(g, c); };
    // Goes through the button, so a double click does nothing while altering is disabled.
    DBGrid1->onDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->click();
    };
    // A row counts as selected when it is marked, or when it is the current one and the grid has
    // the focus. Its text then turns white and its situation no longer shows in the colour.
    DBGrid1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        p->setPen(CorSituacao(g.rowText(linha, "SITUACAO"),
                              (selected && g.hasFocus()) || g.isRowSelected(linha)));
    };
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    // Makes a toolbar button and returns it, since AtualizaBotoes needs the pointers to enable and
    // disable the commands. The action is moved into the click handler and lives as long as that
    // does.
    auto botao = [this](const QString& nome, const QString& texto, const QString& dica, std::function<void()> acao) {
        auto* b = new ui::SpeedButton(ToolBar1, nome, texto, dica);
        ToolBar1->layout()->addWidget(b);
        b->onClick = [acao = std::move(acao)](QObject*) { acao(); };
        return b;
    };
    B_Print->setCaption("&Imprime");
    B_Print->setHint("Imprime o Frete");
    B_Visualiza = botao("B_Visualiza", "&Visualiza", "Visualiza o frete", [this] { B_VisualizaClick(); });
    B_Cancela = botao("B_Cancela", "&Cancelar", {}, [this] { B_CancelaClick(); });
    B_Libera = botao("B_Libera", "&Liberar", {}, [this] { B_LiberaClick(); });
    SpeedButton1 = botao("SpeedButton1", "&Manifesto", {}, [this] { SpeedButton1Click(); });
    SpeedButton2 = botao("SpeedButton2", "&Imprime Manifesto", "Imprime relatório de conferência",
                         [this] { SpeedButton2Click(); });
    b_liberar_emissao = botao("b_liberar_emissao", "Libera&r p/ Emissão", {}, [this] { b_liberar_emissaoClick(); });
    // Manifests need a printed bill, so both stay off until AtualizaBotoes finds the cursor on
    // one.
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);

    // The bill page: 48 rows of 100 columns at six lines per inch; rows count from 0.
    RDprint1 = new report::TextPrinter();
    RDprint1->TamanhoQteLinhas = 48;
    RDprint1->TamanhoQteColunas = 100;
    RDprint1->rowBase = 0;
    RDprint1->MargemSuperior = RDprint1->MargemInferior = RDprint1->MargemEsquerda = RDprint1->MargemDireita = 10;
    // The manifest report: 51 rows of 170 columns at 20 characters per inch.
    RDprint = new report::TextPrinter();
    RDprint->TamanhoQteLinhas = 51;
    RDprint->TamanhoQteColunas = 170;
    RDprint->FonteTamanhoPadrao = report::Cpp::S20cpp;
    RDprint->rowBase = 0;
    RDprint->MargemSuperior = RDprint->MargemInferior = RDprint->MargemEsquerda = RDprint->MargemDireita = 10;
    // Comes last, when the queries, controls and printers above exist.
    finishCreate();
}

// Things go in reverse order of dependence: the grid before its data source, the data source
// before its query, and the company box before DS_Empresa and Q_Empresa.
TF_Fretes_CTRC::~TF_Fretes_CTRC() {
    runDestroy();
    delete DBGrid1;
    delete DS_Fretes;
    // Detached before upd_Fretes is deleted, so the query does not hold a dangling pointer when it
    // is destroyed itself.
    Q_Fretes->updateObject = nullptr;
    delete upd_Fretes;
    for (db::Query* q : {Q_Fretes, Q_Parametros, Q_Verifica_Coligada, Q_Terceiros, Q_LiberaCTRC, Q_Imprime,
                         Q_PropriedadeRural, Q_Relatorio})
        delete q;
    delete DBLookupComboBox1;
    delete DS_Empresa;
    delete Q_Empresa;
    delete RDprint1;
    delete RDprint;
    // Another window of this class may have taken the global since; clearing it then would lose
    // the live one.
    if (F_Fretes_CTRC == this) F_Fretes_CTRC = nullptr;
}

// One set of output options for the whole process, returned by reference: a change made through it
// holds for later prints and for other windows of this class.
report::OutputOptions& TF_Fretes_CTRC::SaidaImpressora() {
    static report::OutputOptions saida{report::Device::Printer, {}, {}};
    return saida;
}

// Selection wins over the situation. Red is the fallback, so it covers cancelled bills and any
// value other than P and I.
QColor TF_Fretes_CTRC::CorSituacao(const QString& situacao, bool selecionada) {
    if (selecionada) return Qt::white;
    if (situacao == "P") return Qt::blue;
    if (situacao == "I") return Qt::black;
    return Qt::red;
}

void TF_Fretes_CTRC::FormShow() {
    TF_EntryGrid2::FormShow();
    // Reopening the company query may lose the key shown in the box, so it is kept and put back.
    // This makes newly granted companies appear without changing the choice.
    const QVariant escolhida = DBLookupComboBox1->keyValue();
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(escolhida);
    // With another value the company and period stay as the code that opened the window set them;
    // FiltrarTipo below uses them as they stand.
    if (editar_frete == 0) {
        // A company given beforehand comes before the user's current one.
        const QVariant empresa = empresa_inicial.isNull() ? EmpresaAtual() : empresa_inicial;
        DBLookupComboBox1->setKeyValue(empresa.toDouble());
        // The server's date, so a wrong clock on the workstation does not shift the period. The
        // window opens on today's bills.
        const QDate hoje = DataHoraServidor().date();
        MovrenDateTimeEdit1->setDate(hoje);
        MovrenDateTimeEdit2->setDate(hoje);
    }
    // Must come before FiltrarTipo: the button rules it ends with ask parametro, which answers
    // false while this query is closed.
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
    Q_Parametros->open();
    b_liberar_emissao->setVisible(parametro("UTILIZA_CTE", 1));
    FiltrarTipo();
}

// True only for a column that is present and equal. No row, a closed query or a null gives false
// even when valor is 0, so an unset parameter acts as switched off.
bool TF_Fretes_CTRC::parametro(const char* coluna, int valor) const {
    return Q_Parametros->active() && !Q_Parametros->isEmpty() && !Q_Parametros->fieldByName(coluna).isNull() &&
           Q_Parametros->fieldByName(coluna).asInteger() == valor;
}

// Reads the list again from the filter bar. The cursor and the marks are lost, so a command that
// still needs its bill must take the id or finish its loop before calling this.
void TF_Fretes_CTRC::FiltrarTipo() {
    Q_Fretes->close();
    // A box left off binds a blank, which is none of the three codes. With Pendentes and
    // Cancelados on, the condition reads IN ('P', ' ', 'C'); with none on, no pending, printed or
    // cancelled bill comes back.
    Q_Fretes->paramByName("Pendentes").setValue(cbPendentes->isChecked() ? "P" : " ");
    Q_Fretes->paramByName("Impressos").setValue(cbImpressos->isChecked() ? "I" : " ");
    Q_Fretes->paramByName("Cancelados").setValue(cbCancelados->isChecked() ? "C" : " ");
    Q_Fretes->paramByName("EMPRESA").setValue(DBLookupComboBox1->keyValue());
    // An unset time counts as midnight in QDateTime. Both bounds are therefore whole days, which
    // the + 1 on the end date in sqlFretes relies on.
    Q_Fretes->paramByName("DATA_INICIAL").setValue(QDateTime(MovrenDateTimeEdit1->date(), QTime()));
    Q_Fretes->paramByName("DATA_FINAL").setValue(QDateTime(MovrenDateTimeEdit2->date(), QTime()));
    // The marks are bookmarks into the result just closed and would point at wrong or missing rows
    // after the reopen.
    DBGrid1->clearSelectedRows();
    Q_Fretes->open();
    // Called directly as well, so that a result without rows also resets the buttons.
    AtualizaBotoes();
}

// Works from the row under the cursor, not from the marked rows. With several marked, the buttons
// show what fits the current one.
void TF_Fretes_CTRC::AtualizaBotoes() {
    if (!Q_Fretes->active()) return;
    const QString situacao = Q_Fretes->isEmpty() ? QString() : Q_Fretes->fieldByName("SITUACAO").asString();
    const bool liberado = !Q_Fretes->isEmpty() && Q_Fretes->fieldByName("LIBERADO").asInteger() == 1;
    B_Exclui->setEnabled(situacao == "P" && !NO_Delete);
    if (!liberado) {
        // The caption is also the state: b_liberar_emissaoClick compares it with this exact text,
        // "&" included, to choose between releasing for emission and for alteration. Change both
        // places together.
        b_liberar_emissao->setCaption("Libera&r p/ Emissão");
        b_liberar_emissao->setEnabled(true);
    } else {
        b_liberar_emissao->setCaption("Libera&r p/ Alteração");
        // A released bill can be reopened for alteration while its SITUACAO_CTE is still D.
        b_liberar_emissao->setEnabled(Q_Fretes->fieldByName("SITUACAO_CTE").asString() == "D");
    }
    const bool cte = parametro("UTILIZA_CTE", 1);
    // Overrides the two cases above when UTILIZA_CTE is 1. The click then does the refusing: no
    // row, no transported notes, or a bill whose SITUACAO_CTE is A.
    if (cte) b_liberar_emissao->setEnabled(true);
    if (cte && parametro("IDENTIFICACAO_AMBIENTE_CTE", 1)) {
        // These commands are closed in this setting whatever the situation, and the return keeps
        // the rules below from opening them again.
        for (ui::SpeedButton* b : {B_Visualiza, B_Cancela, B_Libera, SpeedButton1, SpeedButton2}) b->setEnabled(false);
        return;
    }
    B_Print->setEnabled(situacao == "P");
    // Printed and cancelled bills can go back to pending; a pending one has nothing to undo.
    B_Libera->setEnabled(!situacao.isEmpty() && situacao != "P");
    if (!cte) B_Visualiza->setEnabled(true);
    // A bill is cancelled once it has been printed. A pending one is deleted instead, through
    // B_Exclui.
    B_Cancela->setEnabled(situacao == "I");
    SpeedButton1->setEnabled(situacao == "I");
    SpeedButton2->setEnabled(situacao == "I");
}

// --- Rules before a post ------------------------------------------------------------------------------

void TF_Fretes_CTRC::beforePost(db::Query& q) {
    // Text made of blanks counts as missing, as null does.
    auto vazio = [&](const char* c) { return q.fieldByName(c).isNull() || q.fieldByName(c).asString().trimmed().isEmpty(); };
    // For ids and rates, where 0 means nothing was chosen.
    auto zeroOuVazio = [&](const char* c) { return vazio(c) || q.fieldByName(c).asFloat() == 0; };
    // Shows the message, moves the focus to the named control if an editor has set focaCampo, and
    // throws Abort so the post does not take place. No check after a failed one runs, so the user
    // sees one message at a time.
    auto falha = [&](const QString& texto, const QString& controle, ui::MessageKind tipo = ui::MessageKind::Information) {
        ui::showMessage(texto, tipo);
        if (focaCampo && !controle.isEmpty()) focaCampo(controle);
        throw ui::Abort();
    };
    // Runs before the issue date is checked. If both are blank it copies a blank, and the check
    // two lines down stops the post.
    if (vazio("DATA_RETORNO")) q.fieldByName("DATA_RETORNO").setValue(q.fieldByName("DATA_EMISSAO").value());
    if (vazio("NUMERO_CTRC")) falha("É necessário Informar o número CTRC!", "DBEdit1");
    if (vazio("DATA_EMISSAO")) falha("É necessário Informar a data de Emissão!", "MovrenDBDateTimeEdit1");
    const bool cte = parametro("UTILIZA_CTE", 1);
    if (cte) {
        // Extra demands while UTILIZA_CTE is 1. The order of the table is the order in which the
        // user is told, since the first blank one ends the post.
        const struct {
            const char* coluna;
            const char* texto;
            const char* controle;
        } exigidos[] = {{"ID_CIDADE_COLETA", "É necessário Informar o Local de Coleta!", "DBNumEdit20"},
                        {"TOTAL_FATURA", "É necessário Informar o Valor da Fatura!", "DBNumEdit4"},
                        {"ID_CIDADE_ENTREGA", "É necessário Informar o Local da Entrega!", "DBNumEdit21"},
                        {"ID_ENTIDADE_REMETENTE", "É necessário Informar dados do Remetente!", "DBNumEdit6"},
                        {"ID_ENTIDADE_DESTINATARIO", "É necessário Informar dados do Destinatário!", "DBNumEdit8"},
                        {"SITUACAO_TRIBUTACAO_ICMS", "É necessário Informar a Situação Tributária do ICMS!", "DBEdit23"}};
        for (const auto& e : exigidos)
            if (vazio(e.coluna)) falha(e.texto, e.controle);
        const QString sit = q.fieldByName("SITUACAO_TRIBUTACAO_ICMS").asString();
        // The lookup has a condition, so it finds the code only if its tax situation has a
        // reduction type other than 0. An unknown code gives false here and is caught further
        // down.
        const bool reducao = !BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA",
                                         "CODIGO_SITUACAO_TRIBUTARIA", "NVL(CODIGO_TIPO_REDUCAO, 0) <> 0", sit)
                                  .isNull();
        // A rate of 0 is refused like a blank one, since the tax situation calls for a reduction.
        if (reducao && zeroOuVazio("ALIQUOTA_REDUCAO"))
            falha("É necessário informar o campo Alíquota de Redução!", "DBNumEdit3");
        if (vazio("CODIGO_NATUREZA_OPERACAO")) falha("É necessário Informar o CFOP.", "DBEdit10");
        if (vazio("QUEMPAGA")) falha("É necessário Informar o campo Quem Paga do Frete!", "DBRadioGroup1");
        if (vazio("CODIGO_VEICULO")) falha("É necessário Informar o campo Código Veículo!", "DBEdit22");
        // The same lookup without the condition: nothing found means the code does not exist.
        if (BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA", {}, sit)
                .isNull())
            falha("Situação Tributária ICMS inexistente !", "DBEdit23", ui::MessageKind::Error);
    }
    q.fieldByName("OBSERVACAO").setValue(q.fieldByName("OBSERVACAO").asString().toUpper());
    // The bill belongs to the company the list is filtered by, so it stays visible there after the
    // save.
    q.fieldByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
    // An insert is not an alteration, so the marks are left to edits. They feed the last two
    // columns of the UPDATE.
    if (q.state() == db::DataSetState::Edit) {
        q.fieldByName("USUARIO_ALTERACAO").setValue(UsuarioBanco());
        q.fieldByName("ALTERADO").setValue(1);
    }
    // Asked with or without UTILIZA_CTE, and here 0 fails as well as blank. These are the five
    // keys sqlFretes joins strictly: a bill saved without one would vanish from the list.
    const struct {
        const char* coluna;
        const char* texto;
        const char* controle;
    } informados[] = {{"ID_ENTIDADE_REMETENTE", "O campo Entidade do Remetente não foi informado!", "DBNumEdit6"},
                      {"ID_ENTIDADE_DESTINATARIO", "O campo Entidade do Destinatário não foi informado!", "DBNumEdit8"},
                      {"ID_NATUREZA_CARGA", "O campo Natureza Carga não foi informado!", "DBNumEdit9"},
                      {"ID_CIDADE_COLETA", "O campo Local de Coleta não foi informado!", "DBNumEdit20"},
                      {"ID_CIDADE_ENTREGA", "O campo Local de Entrega não foi informado!", "DBNumEdit21"}};
    for (const auto& e : informados)
        if (zeroOuVazio(e.coluna)) falha(e.texto, e.controle);
    if (vazio("CODIGO_NATUREZA_OPERACAO")) falha("O campo CFOP não foi informado!", "DBEdit10");
    // The code must exist and be registered with OPERACAO = 'S'; one registered just for another
    // operation is reported as nonexistent.
    if (BuscaValor("KORVA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", "OPERACAO = 'S'",
                   q.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat())
            .isNull())
        falha("Natureza de Operação inexistente !", "DBEdit10", ui::MessageKind::Error);
    if (!vazio("ID_VIAGEM_TRANSPORTADORA")) {
        // Looks for the trip with this driver and plate. A blank driver or plate equals nothing in
        // SQL, so it leads to the question as well.
        const QVariant ok = base().connection().scalar(
            "SELECT 1 FROM KORVA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = :V AND CODIGO_MOTORISTA = :M"
            " AND PLACA_VEICULO = :P",
            {{"V", q.fieldByName("ID_VIAGEM_TRANSPORTADORA").value()}, {"M", q.fieldByName("CODIGO_MOTORISTA").value()},
             {"P", q.fieldByName("PLACA").value()}});
        // A mismatch is a warning, unlike the checks above: Yes goes on with the save, any other
        // answer aborts it.
        if (ok.isNull() &&
            ui::ask("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ") != ui::mrYes)
            throw ui::Abort();
    }
    if (!vazio("CODIGO_VEICULO") && cte) {
        const db::ResultSet r = base().connection().select(
            "SELECT RNTRC FROM KORVA_FRO.EQUIPAMENTO WHERE ID_EQUIPAMENTO = :V", {{"V", q.fieldByName("CODIGO_VEICULO").value()}});
        // Refuses a vehicle whose record has a blank RNTRC. A code with no record passes, because
        // there is no row to look at. No control is named, as the value is mended in another
        // registry.
        if (!r.rows.isEmpty() && r.rows.first()[0].toString().trimmed().isEmpty())
            falha("É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!", {},
                  ui::MessageKind::Error);
    }
    // Reads whether the company's freight category has REGISTRO_70 set. No category or no
    // parameters gives null, which toInt turns into 0, so the question below is skipped.
    const QVariant registro70 = base().connection().scalar(
        "SELECT CP.REGISTRO_70 FROM KORVA_VEN.PARAMETROS P, KORVA_VEN.CATEGORIA_PEDIDO CP WHERE P.CODIGO_EMPRESA = :E"
        " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA",
        {{"E", DBLookupComboBox1->keyValue()}});
    // The question comes up if the setting is 1 and at least one of the four fields of the
    // transported note is blank. The user may still save without them.
    if (registro70.toInt() == 1 &&
        (vazio("SERIE_NF_TRANSPORTADA") || vazio("EMISSAO_NF_TRANSPORTADA") || vazio("TOTAL_NF_TRANSPORTADA") ||
         vazio("MODELO_NF_TRANSPORTADA")) &&
        ui::ask("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para gerar o "
                "arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal transportada, essas "
                "informações são necessárias para geração do Sintegra. Deseja Continuar? ") != ui::mrYes)
        throw ui::Abort();
}

// --- Commands ------------------------------------------------------------------------------------------

void TF_Fretes_CTRC::B_NovoClick() {
    // The editor lives on the stack for the length of the call; editor_ gives the rest of the
    // window access to it meanwhile.
    TF_Fretes_CTRC_Detalhe editor(this);
    editor_ = &editor;
    // Clears editor_ on the way out, by an exception too. Being declared after the editor, it is
    // destroyed first, so editor_ never points at a destroyed editor.
    struct Fim {
        TF_Fretes_CTRC_Detalhe*& e;
        ~Fim() { e = nullptr; }
    } fim{editor_};
    editor.NovoRegistro(*Q_Fretes);
}

void TF_Fretes_CTRC::B_AlteraClick() {
    // Without a row there is nothing to edit, and a double click on an empty grid may lead here.
    if (Q_Fretes->isEmpty()) return;
    TF_Fretes_CTRC_Detalhe editor(this);
    editor_ = &editor;
    struct Fim {
        TF_Fretes_CTRC_Detalhe*& e;
        ~Fim() { e = nullptr; }
    } fim{editor_};
    editor.AlteraRegistro(*Q_Fretes);
}

void TF_Fretes_CTRC::B_ExcluiClick() { ExcluirFretes(); }

// Common guard of the commands that work on the marked rows. It tells the user itself, so a caller
// just returns on false.
bool TF_Fretes_CTRC::selecionados() {
    if (!DBGrid1->selectedRows().isEmpty()) return true;
    ui::showMessage(kSelecione, ui::MessageKind::Information);
    return false;
}

void TF_Fretes_CTRC::ExcluirFretes() {
    if (Q_Fretes->isEmpty()) return;
    if (ui::ask("Deseja excluir registro?") != ui::mrYes) return;
    db::Database& banco = base();
    // Joins a transaction already open instead of starting a second one. The commit or rollback
    // below ends it in either case.
    if (!banco.inTransaction()) banco.startTransaction();
    // Only pending bills are deleted: a printed or cancelled one has documents and is kept.
    QStringList mantidos;
    try {
        // With no row marked, the one under the cursor is deleted. The bookmarks are copied first,
        // so the loop does not depend on the grid's marks while rows disappear.
        const QList<db::Bookmark> marcados =
            DBGrid1->selectedRows().isEmpty() ? QList<db::Bookmark>{Q_Fretes->bookmark()} : DBGrid1->selectedRows();
        for (db::Bookmark b : marcados) {
            Q_Fretes->gotoBookmark(b);
            if (Q_Fretes->fieldByName("SITUACAO").asString() != "P") {
                mantidos << Q_Fretes->fieldByName("NUMERO_CTRC").asString();
                continue;
            }
            // Removes the row from the cached list; the database sees nothing of it until
            // applyUpdates.
            Q_Fretes->deleteRecord();
        }
        Q_Fretes->applyUpdates();
        if (banco.inTransaction()) banco.commit();
    } catch (...) {
        // The database and the list go back together: rollback undoes what was sent, cancelUpdates
        // brings the removed rows back. The error then goes on to the user.
        if (banco.inTransaction()) banco.rollback();
        Q_Fretes->cancelUpdates();
        throw;
    }
    // After the database commit, so that the cache drops its pending deletions only when they are
    // final. Earlier, a failed commit could not be undone in the list.
    Q_Fretes->commitUpdates();
    DBGrid1->clearSelectedRows();
    // The other marked bills are already gone at this point; the numbers listed are those skipped
    // for not being pending.
    if (!mantidos.isEmpty())
        ui::showMessage("Somente fretes pendentes podem ser excluídos. Mantido(s): " + mantidos.join(", "),
                        ui::MessageKind::Warning);
    AtualizaBotoes();
}

// The answer is whether each query finds a row. At most one of the two flags comes out true, and
// both false means a payer of neither kind.
void TF_Fretes_CTRC::LePagador(const QVariant& id, bool& coligada, bool& terceiros) {
    for (db::Query* q : {Q_Verifica_Coligada, Q_Terceiros}) {
        q->close();
        q->paramByName("id_frete_ctrc").setValue(id);
        q->open();
    }
    coligada = !Q_Verifica_Coligada->isEmpty();
    terceiros = !Q_Terceiros->isEmpty();
}

bool TF_Fretes_CTRC::PagadoresIguais() {
    // One set of title data serves the whole selection: its bills must agree on the kind of payer. The
    // refusal lists every selected bill under its kind, so the user knows how to split the print.
    const db::Bookmark volta = Q_Fretes->bookmark();
    // The positions are the indexes used in the loop: 0 for coligada, 1 for terceiros, 2 for
    // neither. Reordering the names would put bills under the wrong heading.
    const QStringList nomes{"coligada", "terceiros", "demais tomadores"};
    QList<QStringList> porTipo(nomes.size());
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        Q_Fretes->gotoBookmark(b);
        bool c = false, t = false;
        LePagador(Q_Fretes->fieldByName("ID_FRETE_CTRC").value(), c, t);
        porTipo[c ? 0 : t ? 1 : 2] << Q_Fretes->fieldByName("NUMERO_CTRC").asString();
    }
    // DadosTitulo reads the bill under the cursor next, so the loop must not leave it on the last
    // marked row.
    Q_Fretes->gotoBookmark(volta);
    QStringList linhas;
    for (int i = 0; i < nomes.size(); ++i)
        if (!porTipo[i].isEmpty()) linhas << nomes[i] + ": " + porTipo[i].join(", ");
    // One line per kind found. Bills 101 and 102 of one kind make one line and pass; with 103 of
    // another kind there are two lines and the print is refused.
    if (linhas.size() < 2) return true;
    ui::showMessage("Os fretes selecionados têm tomadores de tipos diferentes. Imprima separadamente os fretes de "
                    "cada tipo:\r" + linhas.join("\r"),
                    ui::MessageKind::Warning);
    return false;
}

// Finds the kind of payer of the bill under the cursor and, where titles are due, asks for their
// data. False means the user gave up or left out something required, and the caller must stop
// before generating anything.
bool TF_Fretes_CTRC::DadosTitulo(bool& coligada, bool& terceiros) {
    LePagador(Q_Fretes->fieldByName("ID_FRETE_CTRC").value(), coligada, terceiros);
    const bool gerarTitulo = ValorConfiguracao("gerar_titulo_frete_ctrc").toInt() == 1;
    // With neither kind and the setting off there is no title to fill in, so the dialog is skipped
    // and the job goes on.
    if (!(coligada || gerarTitulo || terceiros)) return true;
    TF_Fretes_CTRC_Titulo dialogo(this);
    if (dialogo.showModal() != ui::mrOk) {
        ui::showMessage("Processo Cancelado!\nO frete não será impresso.", ui::MessageKind::Information);
        return false;
    }
    // Needed when a payable title is to be included for a coligada bill; other bills pass with it
    // blank.
    if (objeto_custo.trimmed().isEmpty() && coligada && dialogo.incluiTituloPagar()) {
        ui::showMessage("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\nO frete não será impresso.",
                        ui::MessageKind::Error);
        return false;
    }
    // A coligada bill with the setting at 0 is exempt. The other bills that get this far need the
    // collection kind.
    if ((!coligada || gerarTitulo) && especie_cobranca_receber.trimmed().isEmpty()) {
        ui::showMessage("Dados para o Titulo a Receber não informados!\nO frete não será impresso.", ui::MessageKind::Error);
        return false;
    }
    return true;
}

void TF_Fretes_CTRC::B_PrintClick() {
    // DadosTitulo judges the dialog by whether objeto_custo and especie_cobranca_receber are
    // filled, so a value left from an earlier print would pass its checks.
    objeto_custo.clear();
    observacao.clear();
    observacao_receber.clear();
    objeto_custo_receber.clear();
    especie_cobranca_receber.clear();
    empenho_receber.clear();
    // Default due dates, from the server's clock, for when the dialog is skipped or leaves them
    // alone.
    vencimento_pagar = vencimento_receber = DataHoraServidor();
    Imprimir = 1;
    if (!selecionados()) return;
    // A configured routine the module does not export ends here, before any document is made.
    const QString rotina = ValorConfiguracao("imprime_ctrc").toString().trimmed();
    if (!rotina.isEmpty() && !RotinaExportadaModulo(rotina)) {
        ui::showMessage(QString("Não foi possível executar a impressão ") + ImprimeCtrc.cauda, ui::MessageKind::Error);
        return;
    }
    // The checks that can refuse the job come before GerarNotaFretes, which writes to the
    // database.
    if (!PagadoresIguais()) return;
    bool coligada = false, terceiros = false;
    if (!DadosTitulo(coligada, terceiros)) return;
    // A preview leaves the printer object set to the screen, so the real output is put back before
    // each print.
    RDprint1->output = SaidaImpressora();
    // Mode 0 also marks the bills as printed. This is done before a page is sent, so bills whose
    // printing fails afterwards stay at I, and B_Libera is the way back to pending.
    if (!GerarNotaFretes(0, coligada, terceiros)) return;
    if (!rotina.isEmpty()) {
        // A configured routine takes the place of the built-in layout, so the method ends after
        // it.
        ExecutaImpressao<RotinaImpressaoJanela>(ImprimeCtrc, reinterpret_cast<ui::Form**>(&F_Fretes_CTRC));
        return;
    }
    ImprimeSelecionados();
}

void TF_Fretes_CTRC::ImprimeSelecionados() {
    // The list is read again however the job ends; a job an error cut short is not sent, and the error (from
    // the layout or from the printer) reaches the user.
    RDprint1->Abrir();
    try {
        // The page break goes between bills, not after each: three bills give two breaks and no
        // blank page at the end.
        bool primeira = true;
        for (db::Bookmark b : DBGrid1->selectedRows()) {
            Q_Fretes->gotoBookmark(b);
            if (!primeira) RDprint1->Novapagina();
            primeira = false;
            ImprimeFrete();
        }
        RDprint1->Fechar();
    } catch (...) {
        // The job is discarded before the list is read again, so an error from the reread cannot
        // leave half a job open.
        RDprint1->Descartar();
        FiltrarTipo();
        throw;
    }
    FiltrarTipo();
}

// Prints the same pages to the screen. GerarNotaFretes is not called, so no documents are made and
// the situation stays as it was.
void TF_Fretes_CTRC::B_VisualizaClick() {
    vencimento_pagar = vencimento_receber = DataHoraServidor();
    Imprimir = 0;
    if (!selecionados()) return;
    // Stays set after the preview; B_PrintClick assigns the whole output again.
    RDprint1->output.device = report::Device::Screen;
    ImprimeSelecionados();
}

// Runs one package routine on the bill under the cursor. The name is joined into the text because
// an identifier cannot be a bind variable, so callers pass fixed names; the id is bound.
void TF_Fretes_CTRC::executaBloco(const QString& rotina) {
    db::Query bloco;
    bloco.setSql(" begin \n korva_pec.pkg_frete_ctrc." + rotina + "(:id_frete_ctrc); \n commit; \n end; ");
    bloco.paramByName("id_frete_ctrc").setValue(Q_Fretes->fieldByName("ID_FRETE_CTRC").value());
    bloco.execSQL();
}

// Generates the documents of the bills and returns false if the company's freight supplier is not
// set. Mode 0 takes the marked rows and marks them as printed; mode 1 takes the row under the
// cursor and leaves its situation alone. The two flags hold for the whole batch, which is why
// PagadoresIguais has to pass first.
bool TF_Fretes_CTRC::GerarNotaFretes(int modo, bool coligada, bool terceiros) {
    const bool gerarTitulo = ValorConfiguracao("gerar_titulo_frete_ctrc").toInt() == 1;
    const QDateTime agora = DataHoraServidor();
    // Blank text becomes a null that still has a numeric type, for the bind. Text that is no
    // number throws with the text quoted, before the block for that bill runs.
    auto numero = [](const QString& texto) -> QVariant {
        if (texto.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::Double));
        double v = 0;
        if (!db::strToFloat(texto.trimmed(), &v)) throw std::runtime_error(("'" + texto + "' não é um número válido").toStdString());
        return v;
    };
    const QList<db::Bookmark> marcados =
        modo == 1 ? QList<db::Bookmark>{Q_Fretes->bookmark()} : DBGrid1->selectedRows();
    for (db::Bookmark b : marcados) {
        Q_Fretes->gotoBookmark(b);
        // Read again here, so a supplier configured while the window was open is seen without
        // reopening it.
        Q_Parametros->close();
        Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(DBLookupComboBox1->keyValue());
        Q_Parametros->open();
        if (Q_Parametros->isEmpty() || Q_Parametros->fieldByName("FORNECEDOR_TITULO_FRETE").isNull()) {
            ui::showMessage("Fornecedor Nota/Título não Configurado!\nConfigure em Parâmetros Venda -> Aba Frete -> "
                            "Entrada - CTRC",
                            ui::MessageKind::Warning, "Atenção");
            return false;
        }
        db::Query bloco;
        bloco.setSql("begin\n korva_pec.pkg_frete_ctrc.gera_nota(:id_frete_ctrc, :objeto_custo_pagar, :observacao, "
                     ":vencimento_pagar, :objeto_custo_receber, :especie_cobranca_receber,:vencimento_receber,"
                     ":observacao_receber, :empenho_receber, :empenho_pagar);\n commit;\nend;");
        bloco.paramByName("id_frete_ctrc").setValue(Q_Fretes->fieldByName("ID_FRETE_CTRC").value());
        // The payable side is filled for a coligada bill or with the setting on, but not for
        // terceiros.
        if ((gerarTitulo || coligada) && !terceiros) {
            bloco.paramByName("objeto_custo_pagar").setValue(numero(objeto_custo));
            bloco.paramByName("empenho_pagar").setValue(numero(empenho_pagar));
            // The date from the dialog counts when the setting is on; a coligada bill with it off
            // falls due now.
            bloco.paramByName("vencimento_pagar").setValue(gerarTitulo ? vencimento_pagar : agora);
            bloco.paramByName("observacao").setValue(observacao);
        } else {
            // gera_nota takes all its parameters every time, so the unused side gets zeros, the
            // current date and a blank note.
            bloco.paramByName("objeto_custo_pagar").setValue(0.0);
            bloco.paramByName("empenho_pagar").setValue(0.0);
            bloco.paramByName("vencimento_pagar").setValue(agora);
            bloco.paramByName("observacao").setValue(QString());
        }
        // A terceiros bill fills this side and not the payable one. A coligada bill fills both
        // with the setting at 1, and just the payable one with it at 0.
        if ((coligada && gerarTitulo) || terceiros) {
            bloco.paramByName("objeto_custo_receber").setValue(numero(objeto_custo_receber));
            bloco.paramByName("vencimento_receber").setValue(vencimento_receber);
            bloco.paramByName("especie_cobranca_receber").setValue(especie_cobranca_receber);
            bloco.paramByName("observacao_receber").setValue(observacao_receber);
            bloco.paramByName("empenho_receber").setValue(empenho_receber);
        } else {
            bloco.paramByName("objeto_custo_receber").setValue(0.0);
            bloco.paramByName("vencimento_receber").setValue(agora);
            bloco.paramByName("especie_cobranca_receber").setValue(0.0);
            bloco.paramByName("observacao_receber").setValue(QString());
            bloco.paramByName("empenho_receber").setValue(0.0);
        }
        bloco.execSQL();
        // Mode 1 skips this: the release command sets its own marks on the bill afterwards.
        if (modo == 0) {
            db::Query marca;
            marca.setSql(" UPDATE /*PRG# 14960*/ korva_pec.frete_ctrc \nSET situacao = 'I' WHERE id_frete_ctrc = :id");
            marca.paramByName("id").setValue(Q_Fretes->fieldByName("ID_FRETE_CTRC").value());
            marca.execSQL();
        }
    }
    return true;
}

// Bills are cancelled one by one, each block with its own commit. If the third is refused, the
// first two stay cancelled and the error ends the loop.
void TF_Fretes_CTRC::B_CancelaClick() {
    if (ui::ask("Deseja Realmente Cancelar o CTRC ???") != ui::mrYes) return;
    if (!selecionados()) return;
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        Q_Fretes->gotoBookmark(b);
        executaBloco("cancela_frete");
    }
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_LiberaClick() {
    if (!selecionados()) return;
    if (ui::ask("Deseja Voltar o Frete para a Situação Pendente ???") != ui::mrYes) return;
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        Q_Fretes->gotoBookmark(b);
        // One save per bill: its note and titles go and it is pending again, or, on a refusal, it stays as it was.
        db::WholeSave save(base());
        executaBloco("desfazer_nota");
        // Comes after desfazer_nota, so a bill whose documents could not be undone does not turn
        // pending.
        Q_LiberaCTRC->paramByName("ID_FRETE_CTRC").setValue(Q_Fretes->fieldByName("ID_FRETE_CTRC").value());
        Q_LiberaCTRC->execSQL();
        save.commit();
    }
    FiltrarTipo();
}

void TF_Fretes_CTRC::b_liberar_emissaoClick() {
    // The text set by AtualizaBotoes decides the branch. Releasing for emission acts on the row
    // under the cursor; releasing for alteration acts on the marked rows.
    if (b_liberar_emissao->caption() == "Libera&r p/ Emissão") {
        if (Q_Fretes->isEmpty()) return;
        const QVariant id = Q_Fretes->fieldByName("ID_FRETE_CTRC").value();
        // Asks the database, not the list, whether the bill has at least one transported note;
        // without one nothing is generated.
        if (base().connection().scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :F",
                                           {{"F", id}}).toInt() == 0) {
            ui::showMessage("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!",
                            ui::MessageKind::Error);
            return;
        }
        vencimento_pagar = vencimento_receber = DataHoraServidor();
        bool coligada = false, terceiros = false;
        if (!DadosTitulo(coligada, terceiros)) return;
        // The bill under the cursor is generated and released; one needing no title data gets the default
        // sides, as printing gives it.
        const db::Bookmark volta = Q_Fretes->bookmark();
        // Mode 1 generates for this one bill and keeps its situation. On false the message has
        // been shown and the bill is not released.
        if (!GerarNotaFretes(1, coligada, terceiros)) return;
        Q_Fretes->gotoBookmark(volta);
        db::Query libera;
        // Written after the documents exist, so a failed generation leaves the bill unreleased.
        // Once the list is read again, LIBERADO at 1 turns the button to its other caption.
        libera.setSql(" UPDATE /*PRG# 14960*/ korva_pec.frete_ctrc \nSET liberado = 1 \n, situacao_cte = 'D' "
                      "WHERE id_frete_ctrc = :id");
        libera.paramByName("id").setValue(id);
        libera.execSQL();
        FiltrarTipo();
        return;
    }
    if (!selecionados()) return;
    if (ui::ask("Deseja Liberar o Frete para alteração ???") != ui::mrYes) return;
    // Reads the list again on each way out from here: the normal end, the refusal inside the loop,
    // or an error. Bills handled before the stop are already saved, so the list must show them.
    struct Refiltra {
        TF_Fretes_CTRC* j;
        ~Refiltra() { j->FiltrarTipo(); }
    } refiltra{this};
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        Q_Fretes->gotoBookmark(b);
        const QVariant id = Q_Fretes->fieldByName("ID_FRETE_CTRC").value();
        // Read from the database because the list may be older than the authorization. The first
        // bill with A ends the command; those after it are not touched.
        if (base().connection().scalar("SELECT SITUACAO_CTE FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :F",
                                           {{"F", id}}).toString() == "A") {
            ui::showMessage("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!", ui::MessageKind::Error);
            return;
        }
        db::WholeSave save(base());  // one save per bill, as above
        executaBloco("desfazer_nota");
        Q_LiberaCTRC->paramByName("ID_FRETE_CTRC").setValue(id);
        Q_LiberaCTRC->execSQL();
        // Q_LiberaCTRC does not reset this column. Left at 1, the pending bill would still count
        // as released and keep the wrong caption.
        base().connection().execute("UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC SET liberado = 0 WHERE ID_FRETE_CTRC = :F",
                                        {{"F", id}});
        save.commit();
    }
}

void TF_Fretes_CTRC::SpeedButton1Click() {
    if (DBGrid1->selectedRows().isEmpty()) {
        ui::showMessage("É necessário selecionar o(s) fretes !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        return;
    }
    // The manifest window is used without being shown here: its company is set, its list opened
    // and its New button clicked by code.
    TF_ManifestoCarga manifesto(this);
    manifesto.Q_Empresa->close();
    manifesto.Q_ManifestoCarga->close();
    // Set before AbreManifestos, so the manifests are read for the company this list shows.
    manifesto.DBLookupComboBox1->setKeyValue(DBLookupComboBox1->keyValue());
    manifesto.AbreManifestos();
    // Must be set before the click, since the new manifest is started by it.
    manifesto.frete = 1;
    manifesto.B_Novo->click();
}

void TF_Fretes_CTRC::SpeedButton2Click() {
    if (DBGrid1->selectedRows().isEmpty()) {
        ui::showMessage("É necessário selecionar o frete !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        return;
    }
    // The report goes to the screen, with its own printer object, so the settings of the bill page
    // are not disturbed.
    RDprint->output.device = report::Device::Screen;
    RDprint->Abrir();
    try {
        ImprimeManifesto();
    } catch (...) {
        RDprint->Descartar();
        throw;
    }
    // Reached when the layout went through without an error, so a failed report marks no manifest.
    // The mark goes to the manifests of the bill under the cursor.
    Q_Imprime->paramByName("ID_FRETE_CTRC").setValue(Q_Fretes->fieldByName("ID_FRETE_CTRC").value());
    Q_Imprime->execSQL();
    // Closes the job after the mark is written.
    RDprint->Fechar();
}
