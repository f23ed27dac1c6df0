/*
 * Builds the tree for a load from nested database reads and turns such a tree into XML text. The
 * outer query gives the orders; for an order, one query gives its boxes, and the production lots
 * gathered from those boxes drive a second, assembled query for the animals behind them. Column
 * tables pair result columns with XML names, and their row order becomes the element order.
 * gerarDadosSafeTrace creates the root record and delegates the loading, while
 * serializarXMLSafeTrace needs just a finished tree and no database. Failures while loading travel
 * as exceptions, so a caller gets a complete tree or none.
 */
#include "logistics/integrations/safe_trace_dados.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/sql_mapper.h"

namespace {

using Tipo = MembroSafeTrace::Tipo;

// Customers of a traceability group: some customer followed by traceability shares the matrix CNPJ of the
// customer C (its CGC when it has no matrix).
const char* const kGrupoRastreado =
    "EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE G\n"
    "         WHERE NVL(G.ATIVO_SAFE_TRACE, 0) = 1 AND NVL(G.CGC_MATRIZ, G.CGC) = NVL(C.CGC_MATRIZ, C.CGC))";

// A weight as the service reads it: "," between thousands, "." before three decimals.
QString formatoPeso(const QString& expr) {
    // The NLS string lists the decimal character first and the group character second. 1234.5
    // becomes "1,234.500" and 0.5 becomes "0.500"; TRIM drops the blank that TO_CHAR reserves for
    // the sign. The mask has room for four digits before the decimals.
    return "TRIM(TO_CHAR(" + expr + ", '9G990D000', 'NLS_NUMERIC_CHARACTERS=''.,'''))";
}
// A date and time in the plant's local time, marked " UTC" as the service expects (" UTC" alone when empty).
QString formatoDataHora(const QString& expr) {
    // Oracle's || treats NULL as empty text, which is how a missing date still leaves the suffix
    // behind.
    return "TO_CHAR(" + expr + ", 'YYYY-MM-DD HH24:MI:SS') || ' UTC'";
}
// A date without its time, with the same suffix. Unlike formatoDataHora, a missing date stays NULL
// here.
QString formatoData(const QString& expr) {
    // The CASE is what keeps NULL as NULL: without it the concatenation would turn a missing date
    // into a bare suffix. The expression is pasted in twice, so it must be cheap and free of side
    // effects.
    return "CASE WHEN " + expr + " IS NULL THEN NULL ELSE TO_CHAR(" + expr + ", 'YYYY-MM-DD') || ' UTC' END";
}

// One row for each lot allocation of an order item; the inner joins leave out items with no lot.
// The product code prefers the highest 13-digit EAN of the order's company and falls back on the
// product's own bar code. ID_LOTE_ENTRADA and ID_TABELA_PCP are not written to the document: the
// first finds the raw material and the second finds the animals. Ordering by the allocation id
// keeps the boxes in a stable sequence.
const QString kSqlCaixas =
    QString(
        "SELECT 2 CODIGO_ARQUIVO,\n"
        "       SUBSTR(TO_CHAR(P.SEQUENCIAL_PEDIDO), 1, 10) NUMERO_PEDIDO,\n"
        "       SUBSTR(NVL((SELECT MAX(E.CODIGO_EAN) FROM KORVA_VEN.PRODUTO_EAN E\n"
        "                    WHERE E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND E.CODIGO_EMPRESA = "
        "P.CODIGO_EMPRESA\n"
        "                      AND E.PADRAO = '13'), PR.CODIGO_BARRA), 1, 13) CODIGO_PRODUTO,\n"
        "       SUBSTR(PR.DESCRICAO, 1, 25) NOME_PRODUTO,\n"
        "       %1 PESO_LIQUIDO_PRODUTO,\n"
        "       SUBSTR(LE.NUMERO_CAIXA, 1, 15) ID_CAIXA,\n"
        "       %2 DATA_DESOSSA,\n"
        "       %3 \"INT\",\n"
        "       LE.CODIGO_SIF SIF_FRIGORIFICO,\n"
        "       (SELECT MAX(NS.NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA NS\n"
        "         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NUMERO_NOTA,\n"
        "       LE.ID_PALLET_EXPEDICAO PALETE,\n"
        "       KORVA.SO_NUMERO(C.CGC) CNPJ_DESTINO,\n"
        "       LE.ID_LOTE_ENTRADA, LE.ID_TABELA_PCP, COUNT(*) OVER () QTDE_REGISTROS\n"
        "  FROM KORVA_VEN.PEDIDO P\n"
        "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
        "  JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA\n"
        "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO\n"
        "   AND %4\n"
        " ORDER BY IPL.ID_ITEM_PEDIDO_LOTE")
        .arg(formatoPeso("IPL.PESO"), formatoDataHora("LE.DATA_PRODUCAO"), formatoData("LE.DATA_ABATE"),
             kGrupoRastreado);

// Where the raw material of a box came from, for a plant that records no slaughter: its own production
// (the lot's production order) or an item received from another unit.
const QString kSqlMateriaPrima =
    QString(
        "SELECT %1 INT_MATERIA_PRIMA, X.SIF\n"
        "  FROM (SELECT NVL(LE.DATA_ABATE, OP.DATA_ABATE) DATA_ABATE, OP.SIF\n"
        "          FROM KORVA_PCP.LOTE_ENTRADA LE\n"
        "          JOIN KORVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
        "          JOIN KORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = TP.ID_ORDEM_PRODUCAO\n"
        "         WHERE LE.ID_LOTE_ENTRADA = :LOTE AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL\n"
        "        UNION ALL\n"
        "        SELECT NVL(LE.DATA_ABATE, IRP.DATA_ABATE) DATA_ABATE, IRP.SIF\n"
        "          FROM KORVA_PCP.LOTE_ENTRADA LE\n"
        "          JOIN KORVA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = "
        "LE.ID_ITEM_RECEPCAO_PRODUTO\n"
        "         WHERE LE.ID_LOTE_ENTRADA = :LOTE) X")
        .arg(formatoData("X.DATA_ABATE"));

// The database link of the unit that supplied, as received items, the raw material of the lots: lots
// deboned from an earlier deboning whose raw material was received, or from received quarters.
const char* const kSqlLink =
    "SELECT DISTINCT U.DBLINK FROM KORVA.UNIDADE U\n"
    " WHERE U.DBLINK IS NOT NULL\n"
    "   AND U.CODIGO_EMPRESA IN (\n"
    "       SELECT CIR.CODIGO_EMPRESA_ORIGEM FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR\n"
    "        WHERE CIR.ID_ITEM_RECEPCAO_PRODUTO IN (\n"
    "              SELECT LE0.ID_ITEM_RECEPCAO_PRODUTO\n"
    "                FROM KORVA_PEC.PESAGEM_DESOSSA PD1\n"
    "                JOIN KORVA_PCP.LOTE_ENTRADA LE1 ON LE1.ID_LOTE_ENTRADA = PD1.ID_LOTE_ENTRADA\n"
    "                JOIN KORVA_PEC.PESAGEM_DESOSSA PD0 ON PD0.ID_TABELA_PCP = LE1.ID_TABELA_PCP\n"
    "                JOIN KORVA_PCP.LOTE_ENTRADA LE0 ON LE0.ID_LOTE_ENTRADA = PD0.ID_LOTE_ENTRADA\n"
    "               WHERE PD1.ID_TABELA_PCP IN (%1) AND PD1.ID_REGISTRO_ABATE IS NULL\n"
    "              UNION\n"
    "              SELECT LE.ID_ITEM_RECEPCAO_PRODUTO\n"
    "                FROM KORVA_PEC.PESAGEM_DESOSSA PD\n"
    "                JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
    "               WHERE PD.ID_TABELA_PCP IN (%1) AND PD.ID_REGISTRO_ABATE IS NOT NULL\n"
    "                 AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL))\n"
    " ORDER BY U.DBLINK";

// One part of the entries query. TPX is the production lot whose deboning weighing PDX consumed the lot
// entry LEX of the quarter Q; "%L" follows each table of the slaughter side (empty, or "@" and a link).
QString parteEntradas(bool segundoNivel, const QString& link) {
    // The select list is common to both levels, because the parts are later joined by UNION and
    // must agree in number, order and type of columns. BANDA chooses the half carcass weight: 1
    // takes PESO1, anything else PESO2. The "%L" marks survive arg() since a blank follows them;
    // directly before a digit, arg() would read them as a place marker of its own.
    QString sql =
        QString(
            "SELECT 1 CODIGO_ARQUIVO,\n"
            "       TPX.ID_TABELA_PCP NUMERO_PEDIDO,\n"
            "       %1 DATA_ABATE,\n"
            "       LA.SEQUENCIA LOTE_ABATE,\n"
            "       RA.SEQUENCIA_ABATE SEQUENCIAL_ABATE_LOTE,\n"
            "       RA.SEXO,\n"
            "       Q.BANDA,\n"
            "       NVL(RA.NUMERO_DENTES, 0) QTDE_DENTES,\n"
            "       QC.DESCRICAO ACABAMENTO,\n"
            "       %2 PESO_CARCACA_QUENTE,\n"
            "       %3 DATA_DESOSSA,\n"
            "       PDX.ID_PESAGEM_DESOSSA LOTE_DESOSSA,\n"
            "       FP.DESCRICAO NOME_QUARTO,\n"
            "       EM.SIF SIF_FRIGORIFICO,\n"
            "       EM.RAZAO_SOCIAL RAZAO_SOCIAL_FRIGORIFICO,\n"
            "       KORVA.SO_NUMERO(EM.CGC) CNPJ_FRIGORIFICO,\n"
            "       EM.UF UF_FRIGORIFICO,\n"
            "       EM.CIDADE MUNICIPIO_FRIGORIFICO,\n"
            "       PR.DESCRICAO NOME_PROPRIEDADE,\n"
            "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL THEN EN.NOME ELSE PR.DESCRICAO END "
            "RAZAO_SOCIAL_PROPRIEDADE,\n"
            "       KORVA.SO_NUMERO(NVL(PR.CNPJ_PROPRIEDADE, EN.CPF_CNPJ)) CNPJ_PROPRIEDADE,\n"
            "       CI.UF UF_PROPRIEDADE,\n"
            "       PR.NIRF NIRF_PROPRIEDADE,\n"
            "       CI.DESCRICAO MUNICIPIO_PROPRIEDADE,\n"
            "       CI.LATITUDE LATITUDE_PROPRIEDADE,\n"
            "       CI.LONGITUDE LONGITUDE_PROPRIEDADE,\n"
            "       PR.NUMERO_CAR CAR,\n"
            "       PR.ID_PROPRIEDADE_RURAL CODIGO_PROPRIEDADE,\n"
            "       (SELECT MAX(NFP.NUMERO_NOTA_FISCAL_PRODUTOR) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR%L NFP\n"
            "         WHERE NFP.ID_ORDEM_COMPRA_GADO IN (SELECT RG.ID_ORDEM_COMPRA_GADO FROM "
            "KORVA_PEC.RECEBIMENTO_GADO%L RG\n"
            "                                             WHERE RG.ID_ORDEM_COMPRA_GADO = "
            "OC.ID_ORDEM_COMPRA_GADO)) "
            "NF_PROPRIEDADE,\n"
            "       (SELECT MAX(GT.NUMERO_GTA) FROM KORVA_PEC.GTA%L GT\n"
            "          JOIN KORVA_PEC.RECEBIMENTO_GADO%L RG ON RG.ID_RECEBIMENTO_GADO = "
            "GT.ID_RECEBIMENTO_GADO\n"
            "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) GTA,\n"
            "       LEX.CODIGO_SIF SIF_DESOSSA,\n"
            "       (SELECT MAX(GE.DESCRICAO) FROM KORVA_PEC.RECEBIMENTO_GADO%L RG\n"
            "          JOIN KORVA_PEC.ITEM_RECEBIMENTO_GADO%L IRG ON IRG.ID_RECEBIMENTO_GADO = "
            "RG.ID_RECEBIMENTO_GADO\n"
            "          JOIN KORVA_PEC.ESPECIE_GADO%L EG ON EG.ID_ESPECIE_GADO = IRG.ID_ESPECIE_GADO\n"
            "          JOIN KORVA_PEC.GRUPO_ESPECIE%L GE ON GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE\n"
            "         WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) TIPO_PROTEINA\n")
            .arg(formatoDataHora("LA.DATA"),
                 formatoPeso("CASE WHEN Q.BANDA = 1 THEN CP.PESO1 ELSE CP.PESO2 END"),
                 formatoDataHora("PDX.DATA_MOVIMENTO"));
    // At the first level the weighing itself names the slaughter record, and the second condition
    // on RA ties the quarter to that same animal. At the second level the weighing of the box's
    // lot has no slaughter record, so the path goes through the lot entry to the earlier lot that
    // produced it.
    if (!segundoNivel)
        sql +=
            "  FROM KORVA_PCP.TABELA_PCP TPX\n"
            "  JOIN KORVA_PEC.PESAGEM_DESOSSA PDX ON PDX.ID_TABELA_PCP = TPX.ID_TABELA_PCP\n"
            "  JOIN KORVA_PCP.LOTE_ENTRADA LEX ON LEX.ID_LOTE_ENTRADA = PDX.ID_LOTE_ENTRADA\n"
            "  JOIN KORVA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LEX.ID_LOTE_ENTRADA\n"
            "  JOIN KORVA_PEC.REGISTRO_ABATE%L RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
            "                                AND RA.ID_REGISTRO_ABATE = PDX.ID_REGISTRO_ABATE\n";
    else
        // The box's lot was deboned from what an earlier deboning (TPX, PDX) made of the quarter.
        sql +=
            "  FROM KORVA_PCP.TABELA_PCP TP\n"
            "  JOIN KORVA_PEC.PESAGEM_DESOSSA PD ON PD.ID_TABELA_PCP = TP.ID_TABELA_PCP AND "
            "PD.ID_REGISTRO_ABATE IS NULL\n"
            "  JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
            "  JOIN KORVA_PCP.TABELA_PCP TPX ON TPX.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
            "  JOIN KORVA_PEC.PESAGEM_DESOSSA PDX ON PDX.ID_TABELA_PCP = TPX.ID_TABELA_PCP\n"
            "  JOIN KORVA_PCP.LOTE_ENTRADA LEX ON LEX.ID_LOTE_ENTRADA = PDX.ID_LOTE_ENTRADA\n"
            "  JOIN KORVA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LEX.ID_LOTE_ENTRADA\n"
            "  JOIN KORVA_PEC.REGISTRO_ABATE%L RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n";
    // The tail joins from the quarter's animal to its purchase order, farm and slaughter company.
    // The levels differ in two places. The owner is the farm's entity at the first level and the
    // purchase order's owner at the second. An unknown postal code keeps the row at the first
    // level, with town, state and coordinates empty, and drops it at the second.
    sql +=
        QString(
            "  JOIN KORVA_PCP.FAMILIA_PRODUCAO FP ON FP.ID_FAMILIA_PRODUCAO = TPX.ID_FAMILIA_PRODUCAO\n"
            "  JOIN KORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = TPX.ID_ORDEM_PRODUCAO\n"
            "  JOIN KORVA_PEC.CARCACA_PESAGEM%L CP ON CP.ID_CARCACA_PESAGEM = RA.ID_CARCACA_PESAGEM\n"
            "  JOIN KORVA_PEC.QUALIDADE_CARCACA%L QC ON QC.ID_QUALIDADE_CARCACA = RA.ID_QUALIDADE\n"
            "  JOIN KORVA_PEC.LOTE_ABATE%L LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
            "  JOIN KORVA_PEC.ORDEM_COMPRA_GADO%L OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO\n"
            "  JOIN KORVA_PEC.PROPRIEDADE_RURAL%L PR ON PR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL\n"
            "  JOIN KORVA_VEN.ENTIDADE%L EN ON EN.ID_ENTIDADE = %1\n"
            "  %2 KORVA_FIN.CEP%L CE ON CE.CEP = PR.CEP\n"
            "  %2 KORVA_FIN.CIDADE%L CI ON CI.ID_CIDADE = CE.ID_CIDADE\n"
            "  JOIN KORVA_FIS.EMPRESA%L EM ON EM.CODIGO_EMPRESA = OC.CODIGO_EMPRESA\n")
            .arg(segundoNivel ? "OC.ID_ENTIDADE_PROPRIETARIO" : "PR.ID_ENTIDADE",
                 segundoNivel ? "JOIN" : "LEFT JOIN");
    // The filter is on the lot of the box, which is TPX at the first level and TP at the second.
    // At the second level NUMERO_PEDIDO therefore shows the earlier lot, not the one searched for.
    // {LOTES} stays in the text until the caller has joined the parts, so that one replacement
    // serves them all.
    sql +=
        segundoNivel ? " WHERE TP.ID_TABELA_PCP IN ({LOTES})\n" : " WHERE TPX.ID_TABELA_PCP IN ({LOTES})\n";
    // With link "ABC", "KORVA_PEC.GTA%L GT" becomes "KORVA_PEC.GTA@ABC GT"; with no link the mark
    // vanishes. Tables without the mark, such as lots, weighings and quarters, are read locally in
    // both cases. The link is pasted in as it comes, so the caller must have checked it first.
    return sql.replace("%L", link.isEmpty() ? QString() : "@" + link);
}

// One row of a mapping from query to document: the XML member name, how its value is held, and the
// result column it is read from.
struct Coluna {
    const char* membro;
    Tipo tipo;
    const char* coluna;
};

// Row order is element order in the document, so moving a row changes the output. An Inteiro row
// whose column is not numeric must hold digits, or the whole document fails. TIPO_PROTEINA is left
// out on purpose of the mapping: it goes to the order, not to the entry.
const Coluna kCamposEntrada[] = {
    {"codigoArquivo", Tipo::Inteiro, "CODIGO_ARQUIVO"},
    {"numeroPedido", Tipo::Texto, "NUMERO_PEDIDO"},
    {"dataAbate", Tipo::Texto, "DATA_ABATE"},
    {"loteAbate", Tipo::Texto, "LOTE_ABATE"},
    {"sequencialAbateLote", Tipo::Texto, "SEQUENCIAL_ABATE_LOTE"},
    {"sexo", Tipo::Texto, "SEXO"},
    {"idBanda", Tipo::Texto, "BANDA"},
    {"qtdeDentes", Tipo::Inteiro, "QTDE_DENTES"},
    {"acabamento", Tipo::Texto, "ACABAMENTO"},
    {"pesoCarcacaQuente", Tipo::Texto, "PESO_CARCACA_QUENTE"},
    {"dataDesossa", Tipo::Texto, "DATA_DESOSSA"},
    {"loteDesossa", Tipo::Texto, "LOTE_DESOSSA"},
    {"nomeQuarto", Tipo::Texto, "NOME_QUARTO"},
    {"sifFrigorifico", Tipo::Texto, "SIF_FRIGORIFICO"},
    {"razaosocialFrigorifico", Tipo::Texto, "RAZAO_SOCIAL_FRIGORIFICO"},
    {"cnpjFrigorifico", Tipo::Inteiro, "CNPJ_FRIGORIFICO"},
    {"ufFrigorifico", Tipo::Texto, "UF_FRIGORIFICO"},
    {"municipioFrigorifico", Tipo::Texto, "MUNICIPIO_FRIGORIFICO"},
    {"nomePropriedade", Tipo::Texto, "NOME_PROPRIEDADE"},
    {"razaoSocialPropriedade", Tipo::Texto, "RAZAO_SOCIAL_PROPRIEDADE"},
    {"cnpjPropriedade", Tipo::Inteiro, "CNPJ_PROPRIEDADE"},
    {"ufPropriedade", Tipo::Texto, "UF_PROPRIEDADE"},
    {"nirfPropriedade", Tipo::Texto, "NIRF_PROPRIEDADE"},
    {"municipioPropriedade", Tipo::Texto, "MUNICIPIO_PROPRIEDADE"},
    {"latitudePropriedade", Tipo::Texto, "LATITUDE_PROPRIEDADE"},
    {"longitudePropriedade", Tipo::Texto, "LONGITUDE_PROPRIEDADE"},
    {"CAR", Tipo::Texto, "CAR"},
    {"codPropriedade", Tipo::Texto, "CODIGO_PROPRIEDADE"},
    {"nfPropriedade", Tipo::Texto, "NF_PROPRIEDADE"},
    {"GTA", Tipo::Texto, "GTA"},
    {"sifDesossa", Tipo::Texto, "SIF_DESOSSA"},
};

// Members of a box before and after its "loteDesossa" record (which the plant mode decides).
const Coluna kCamposCaixa[] = {
    {"codigoArquivo", Tipo::Inteiro, "CODIGO_ARQUIVO"},
    {"numeroPedido", Tipo::Texto, "NUMERO_PEDIDO"},
    {"codigoProduto", Tipo::Inteiro, "CODIGO_PRODUTO"},
    {"nomeProduto", Tipo::Texto, "NOME_PRODUTO"},
    {"pesoLiquidoProduto", Tipo::Texto, "PESO_LIQUIDO_PRODUTO"},
    {"idCaixa", Tipo::Texto, "ID_CAIXA"},
    {"dataDesossa", Tipo::Texto, "DATA_DESOSSA"},
};
// These follow the box's "sifFrigorifico", which is added by hand between the two tables.
// NUMERO_NOTA comes from a MAX subquery, so it is empty when the order has no matching row there.
const Coluna kCamposCaixaFim[] = {
    {"numeroNota", Tipo::Texto, "NUMERO_NOTA"},
    {"palete", Tipo::Texto, "PALETE"},
    {"cnpjDestino", Tipo::Inteiro, "CNPJ_DESTINO"},
};

// A code or tax number as the 64-bit integer the service reads; anything else (empty included) fails the
// document, naming the value.
qint64 inteiro64(const QString& valor) {
    // Leading zeros do not survive the conversion: "0123" becomes 123. Tax numbers have up to 14
    // digits, which is more than 32 bits can hold.
    bool ok = false;
    const qint64 n = valor.toLongLong(&ok);
    if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(valor).toStdString());
    return n;
}

// The member keeps its default kind, Texto. An empty value still produces a member, and later an
// empty element, so the position in the document is held.
MembroSafeTrace texto(const QString& nome, const QString& valor) {
    MembroSafeTrace m;
    m.nome = nome;
    m.texto = valor;
    return m;
}

// Appends one member per table row, read from the query's current row. It adds to what the record
// already has and does not move the cursor, which lets a box be filled in two passes with its lot
// record in between.
void preenche(RegistroSafeTrace& r, db::Query& q, const Coluna* campos, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        MembroSafeTrace m;
        m.nome = campos[i].membro;
        m.tipo = campos[i].tipo;
        db::Field& f = q.fieldByName(campos[i].coluna);
        // A numeric column is read straight as an integer. Any other column type goes through its
        // text and inteiro64, where an empty value raises an error instead of turning into 0.
        if (m.tipo == Tipo::Inteiro)
            m.numero = f.dataType() == db::FieldType::Integer || f.dataType() == db::FieldType::Float
                           ? f.asInteger()
                           : inteiro64(f.asString());
        else
            m.texto = f.asString();
        r.membros.push_back(std::move(m));
    }
}

// Declared ahead because the two writers call each other: a record writes its members, and a
// member may hold further records.
void adicionarNoSafeTrace(xmlNodePtr pai, const RegistroSafeTrace& r);

// Adds one member below the node of its record. The kind decides which of the value fields is
// read; the others are ignored.
void adicionarMembro(xmlNodePtr no, const MembroSafeTrace& m) {
    // The byte array has to outlive n, which points into it. Calling toUtf8() inside the cast
    // would leave a dangling pointer.
    const QByteArray nome = m.nome.toUtf8();
    const auto* n = reinterpret_cast<const xmlChar*>(nome.constData());
    switch (m.tipo) {
        case Tipo::Texto: {
            const QByteArray t = m.texto.toUtf8();
            // xmlNewTextChild escapes characters such as & and < in the content, whereas
            // xmlNewChild expects content that is already escaped. Null content gives an element
            // with no text node.
            xmlNewTextChild(no, nullptr, n,
                            m.texto.isEmpty() ? nullptr : reinterpret_cast<const xmlChar*>(t.constData()));
            break;
        }
        case Tipo::Inteiro: {
            const QByteArray t = QByteArray::number(m.numero);
            xmlNewTextChild(no, nullptr, n, reinterpret_cast<const xmlChar*>(t.constData()));
            break;
        }
        // An assigned record is written under its own type name, not under the member's name, so
        // the two should match, as they do for "loteDesossa". An unassigned one leaves an empty
        // element with the member's name.
        case Tipo::Registro:
            if (m.registro)
                adicionarNoSafeTrace(no, *m.registro);
            else
                xmlNewChild(no, nullptr, n, nullptr);
            break;
        // A list becomes a wrapper element with the member's name, holding one element per record
        // named by the record's type: "caixas" contains "caixa" elements. An unassigned list and
        // an empty one look the same in the output.
        case Tipo::Lista: {
            xmlNodePtr lista = xmlNewChild(no, nullptr, n, nullptr);
            if (m.lista)
                for (const RegistroSafeTrace& e : *m.lista) adicionarNoSafeTrace(lista, e);
            break;
        }
    }
}

// Creates the element named by the record's type and writes the members in vector order, so the
// order in which they were added is the order the service sees.
void adicionarNoSafeTrace(xmlNodePtr pai, const RegistroSafeTrace& r) {
    const QByteArray tipo = r.tipo.toUtf8();
    xmlNodePtr no = xmlNewChild(pai, nullptr, reinterpret_cast<const xmlChar*>(tipo.constData()), nullptr);
    for (const MembroSafeTrace& m : r.membros) adicionarMembro(no, m);
}

// Lots 12 and 15 give "12,15". The values are integers turned into text here, so nothing but
// digits, signs and commas reaches the SQL. Repeated lots are kept, which is harmless inside IN.
// An empty vector gives empty text, and "IN ()" is not valid SQL.
QString listaLotes(const std::vector<qint64>& lotes) {
    QStringList s;
    for (qint64 l : lotes) s << QString::number(l);
    return s.join(',');
}

// Reads the current order row and lays out all members of the order in their final sequence. The
// protein type and both lists are not known yet, but they are added now to reserve their places;
// the loader finds them again by name and fills them in.
RegistroSafeTrace pedidoDaLinha(db::Query& pedidos) {
    RegistroSafeTrace p;
    p.tipo = "pedido";
    p.membros.push_back(texto("tipoProteina", {}));
    p.membros.push_back(texto("numeroPedido", pedidos.fieldByName("SEQUENCIAL_PEDIDO").asString()));
    p.membros.push_back(texto("emailRetorno", pedidos.fieldByName("DESTINATARIO_SAFE_TRACE").asString()));
    p.membros.push_back(texto("sifFrigorifico", pedidos.fieldByName("SIF").asString()));
    p.membros.push_back(texto("siglaWebService", "SAFETRACE"));
    MembroSafeTrace entradas, caixas;
    entradas.nome = "entradas";
    entradas.tipo = Tipo::Lista;
    caixas.nome = "caixas";
    caixas.tipo = Tipo::Lista;
    p.membros.push_back(entradas);
    p.membros.push_back(caixas);
    return p;
}

}  // namespace

// Returns the first member of that name. The reference points into the vector, so adding another
// member can invalidate it. A member created here has the kind Texto: setting its list or record
// also requires setting its kind, or the writer will not look at it.
MembroSafeTrace& RegistroSafeTrace::membro(const QString& nome) {
    for (MembroSafeTrace& m : membros)
        if (m.nome == nome) return m;
    membros.push_back(texto(nome, {}));
    return membros.back();
}

// Looks up without adding, so it can be used on a constant tree. The pointer holds until the
// member vector changes.
const MembroSafeTrace* RegistroSafeTrace::membro(const QString& nome) const {
    for (const MembroSafeTrace& m : membros)
        if (m.nome == nome) return &m;
    return nullptr;
}

// The text is built on the first call and shared afterwards. :PEDIDO occurs twice in it and is set
// once by name. QTDE_REGISTROS repeats the total number of rows on every row, so the count is
// known without reading to the end.
const QString& sqlPedidosSafeTrace() {
    static const QString sql =
        QString(
            "SELECT P.SEQUENCIAL_PEDIDO, PA.DESTINATARIO_SAFE_TRACE, E.SIF, COUNT(*) OVER () QTDE_REGISTROS\n"
            "  FROM KORVA_VEN.PEDIDO P\n"
            "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            "  JOIN KORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            " WHERE NVL(PA.INTEGRA_SAFE_TRACE, 0) = 1\n"
            "   AND %1\n"
            "   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
            "   AND (:PEDIDO = 0 OR P.SEQUENCIAL_PEDIDO = :PEDIDO)\n"
            " ORDER BY P.SEQUENCIAL_PEDIDO")
            .arg(kGrupoRastreado);
    return sql;
}

// Replaces the members of the tree with one "pedidos" list and leaves the root's type to the
// caller. The tree is touched after the last query has been read, so an exception on the way
// leaves it as it was.
void carregarDadosSafeTrace(RegistroSafeTrace& arvore, qint64 pedido, qint64 romaneio) {
    db::Query q;
    // A database with no slaughter recorded belongs to a plant that debones quarters slaughtered elsewhere.
    q.setSql("SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE");
    q.open();
    // This decides, for the whole run, where a box gets its slaughter date and SIF: from its own
    // lot row, or from the raw material query.
    const bool abateProprio = q.field(0).asInteger() > 0;

    db::Query pedidos;
    pedidos.setSql(sqlPedidosSafeTrace());
    pedidos.paramByName("ROMANEIO").setValue(romaneio);
    pedidos.paramByName("PEDIDO").setValue(pedido);
    pedidos.open();
    auto lista = std::make_shared<ListaSafeTrace>();
    for (; !pedidos.eof(); pedidos.next()) {
        RegistroSafeTrace p = pedidoDaLinha(pedidos);
        // The order query is still open and being stepped through, so the inner reads use Query
        // objects of their own.
        db::Query caixas;
        caixas.setSql(kSqlCaixas);
        caixas.paramByName("PEDIDO").setValue(pedidos.fieldByName("SEQUENCIAL_PEDIDO").value());
        caixas.open();
        auto listaCaixas = std::make_shared<ListaSafeTrace>();
        // One lot per box, in box order and with repeats; it feeds the two queries that look for
        // the animals.
        std::vector<qint64> lotes;
        for (; !caixas.eof(); caixas.next()) {
            RegistroSafeTrace c;
            c.tipo = "caixa";
            preenche(c, caixas, kCamposCaixa, std::size(kCamposCaixa));
            auto lote = std::make_shared<RegistroSafeTrace>();
            lote->tipo = "loteDesossa";
            QString sif;
            // With slaughter of its own, the plant has both values on the box row already.
            // Otherwise an extra query runs for the box's lot, with the slaughter date taken from
            // the lot first and then from the production order or the received item.
            if (abateProprio) {
                lote->membros.push_back(texto("inter", caixas.fieldByName("INT").asString()));
                sif = caixas.fieldByName("SIF_FRIGORIFICO").asString();
            } else {
                db::Query mp;
                mp.setSql(kSqlMateriaPrima);
                mp.paramByName("LOTE").setValue(caixas.fieldByName("ID_LOTE_ENTRADA").value());
                mp.open();
                // The two halves of that query exclude each other, since one requires a received
                // item on the lot and the other requires none. Its first row is used, and no row
                // at all leaves the date and the SIF empty.
                lote->membros.push_back(texto(
                    "inter", mp.isEmpty() ? QString() : mp.fieldByName("INT_MATERIA_PRIMA").asString()));
                sif = mp.isEmpty() ? QString() : mp.fieldByName("SIF").asString();
            }
            // The lot goes in as a nested record that holds "inter". The SIF is added after it as
            // a sibling at box level, not inside the lot.
            MembroSafeTrace membroLote;
            membroLote.nome = "loteDesossa";
            membroLote.tipo = Tipo::Registro;
            membroLote.registro = lote;
            c.membros.push_back(membroLote);
            c.membros.push_back(texto("sifFrigorifico", sif));
            preenche(c, caixas, kCamposCaixaFim, std::size(kCamposCaixaFim));
            lotes.push_back(caixas.fieldByName("ID_TABELA_PCP").asInteger());
            listaCaixas->push_back(std::move(c));
        }
        // This relies on pedidoDaLinha having created the member as a list, because assigning the
        // pointer does not change its kind. An order without boxes gets an empty list.
        p.membro("caixas").lista = listaCaixas;
        // Without boxes there are no lots to search for, and the IN lists would be empty.
        // "entradas" then stays unassigned and is written as an empty element, as is the protein
        // type.
        if (!lotes.empty()) {
            const QString emLotes = listaLotes(lotes);
            db::Query links;
            links.setSql(QString(kSqlLink).arg(emLotes));
            links.open();
            // When several units qualify, the first link in name order is used; no row means the
            // animals are looked up locally.
            const QString link = links.isEmpty() ? QString() : links.field(0).asString().trimmed();
            // The name goes into the SQL text: only a plain identifier is taken.
            if (!link.isEmpty() && !db::isLinkName(link))
                throw std::runtime_error(
                    QString("Link de banco inválido na unidade: %1").arg(link).toStdString());
            // Two parts are joined without a link and three with one. The link serves the first
            // level alone; the second level reads local tables.
            QStringList partes{parteEntradas(false, {})};
            if (!link.isEmpty()) partes << parteEntradas(false, link);
            partes << parteEntradas(true, {});
            db::Query entradas;
            // UNION, unlike UNION ALL, drops rows that are equal in every column, so an animal
            // reached through two parts appears once. Each part ends in a line break, which keeps
            // the keyword separate. The outer SELECT is needed to count and sort the joined result
            // as a whole.
            entradas.setSql("SELECT X.*, COUNT(*) OVER () QTDE_REGISTROS FROM (\n" +
                            partes.join("UNION\n").replace("{LOTES}", emLotes) +
                            ") X\n ORDER BY X.NUMERO_PEDIDO, X.LOTE_ABATE, X.SEQUENCIAL_ABATE_LOTE, X.BANDA, "
                            "X.LOTE_DESOSSA");
            entradas.open();
            auto listaEntradas = std::make_shared<ListaSafeTrace>();
            QString tipoProteina;
            for (; !entradas.eof(); entradas.next()) {
                RegistroSafeTrace e;
                e.tipo = "entrada";
                preenche(e, entradas, kCamposEntrada, std::size(kCamposEntrada));
                // The order has a single protein type but each row brings one, so the value of the
                // last row in the sort order stays.
                tipoProteina = entradas.fieldByName("TIPO_PROTEINA").asString();
                listaEntradas->push_back(std::move(e));
            }
            p.membro("entradas").lista = listaEntradas;
            p.membro("tipoProteina").texto = tipoProteina;
        }
        lista->push_back(std::move(p));
    }
    MembroSafeTrace m;
    m.nome = "pedidos";
    m.tipo = Tipo::Lista;
    m.lista = lista;
    arvore.membros.clear();
    arvore.membros.push_back(std::move(m));
}

RegistroSafeTrace gerarDadosSafeTrace(qint64 pedido, qint64 romaneio) {
    RegistroSafeTrace arvore;
    arvore.tipo = "romaneio";
    // The prefix tells the user which step failed, and the original message is kept behind it. The
    // half-built root is discarded with the exception.
    try {
        carregarDadosSafeTrace(arvore, pedido, romaneio);
    } catch (const std::exception& e) {
        throw std::runtime_error("Erro na geração dos dados de Integração Safe Trace: " +
                                 std::string(e.what()));
    }
    return arvore;
}

// Wraps the record in Envelope and Body, optionally saves that full document, then returns the
// text with the wrapping cut off. The record itself is not changed.
QString serializarXMLSafeTrace(const RegistroSafeTrace& registro, const QString& arquivo) {
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNodePtr envelope = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Envelope"));
    xmlDocSetRootElement(doc, envelope);
    xmlNodePtr body = xmlNewChild(envelope, nullptr, reinterpret_cast<const xmlChar*>("Body"), nullptr);
    adicionarNoSafeTrace(body, registro);
    if (!arquivo.isEmpty()) {
        const QFileInfo info(arquivo);
        // For a folder the fixed file name is appended; any other path is taken as the file to
        // write. "out" with an existing folder of that name gives "out/XMLEnvioSafeTrace.xml".
        const QString destino = info.isDir() ? QDir(arquivo).filePath("XMLEnvioSafeTrace.xml") : arquivo;
        // A path whose parent folder does not exist is skipped without an error, and the text is
        // returned all the same.
        if (info.isDir() || QFileInfo(destino).absoluteDir().exists())
            xmlSaveFile(QFile::encodeName(destino).constData(), doc);
    }
    // The declaration names no encoding; the text itself keeps its characters (no character references).
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr saida = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
    xmlSaveDoc(saida, doc);
    // Closing flushes the save context into the buffer, so it must come before the buffer is read.
    // The text is then copied into a QString before the buffer is freed.
    xmlSaveClose(saida);
    QString texto =
        "<?xml version=\"1.0\"?>\n" +
        QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    xmlFreeDoc(doc);
    // The longer pair must come first. For a "romaneio" it removes three levels and the shorter
    // pair then finds nothing; for a "pedido" the longer pair does not match and the shorter one
    // leaves the "pedido" element in place. The match needs tags with no blanks between them, so
    // saving with indentation would break it. Member text cannot match, because its < is escaped.
    for (const char* envoltorio : {"<Envelope><Body><romaneio>", "</romaneio></Body></Envelope>",
                                   "<Envelope><Body>", "</Body></Envelope>"}) {
        const int at = texto.indexOf(QLatin1String(envoltorio));
        if (at >= 0) texto.remove(at, int(qstrlen(envoltorio)));
    }
    return texto;
}
