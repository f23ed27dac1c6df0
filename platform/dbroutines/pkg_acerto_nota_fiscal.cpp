// KORVA_PEC.PKG_ACERTO, the settlement's notes:
// - GERA_ACERTO_NOTA_FISCAL(settlement, note link): the NF-e record behind the incoming note of the link (the
//   settlement's own note when the link is null or names none): created in typing ('D') and tied to the note
//   when the note has none, else refreshed from the note while still in typing; one sent or authorised is
//   left alone. Without an incoming note nothing is written. A link typed in the settlement's note editor (it
//   carries its own number) first gets its incoming note: created from the link when it has none, else its
//   header refreshed from the link, and its species items rebuilt (a complement or own note from its species
//   lines, the rancher's note from its producer note's items), all only while the note's e-document is still
//   in typing. The record also takes the issuing company, the rancher it is addressed to, the entry date,
//   the values and the weights of its note while in typing;
// - RATEIO_FUNRURAL_TRIBUTACAO(settlement): the settlement's Funrural spread over the incoming notes of its
// note
//   links by their values, each note's Funrural tax row replaced; cents are rounded per note and the last
//   note takes what rounding left, so the notes add up to the settlement's Funrural.
// Neither commits: the caller's transaction holds their writes.
#include <QRegularExpression>

#include "platform/db/oracle_functions.h"
#include "platform/db/params.h"
#include "platform/dbroutines/pkg_nota_fiscal.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The record of a note in typing carries what its printed documents show: the issuing company, the rancher
// it is addressed to (the supplier of the note, at the note's rural property when it names one), the entry
// date, the products' value, the ICMS and the weights.
void preencheNotaFiscal(db::Connection& conn, const QVariant& id, const QVariant& nota) {
    conn.execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET (DATA_SAIDA_ENTRADA, VALOR_PRODUTOS, BASE_ICMS, VALOR_ICMS, PESO_BRUTO,"
        " PESO_LIQUIDO, NOME_EMITENTE, FANTASIA_EMITENTE, CNPJ_EMITENTE_NUM, LOGRADOURO_EMITENTE, NUMERO_EMITENTE,"
        " BAIRRO_EMITENTE, MUNICIPIO_EMITENTE, UF_EMITENTE, CEP_EMITENTE, TELEFONE_EMITENTE, NOME_DEST,"
        " LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, CEP_DEST, MUNICIPIO_DEST, UF_DEST, FONE_DEST, IE_DEST) ="
        " (SELECT N.DATA_ENTRADA, N.VALOR_PRODUTOS, (SELECT SUM(T.BASE_CALCULO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T"
        "   WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND NVL(T.CODIGO_TIPO_IMPOSTO, T.TIPO_IMPOSTO) = 1),"
        "  N.VALOR_ICMS, N.PESO_BRUTO, N.PESO_LIQUIDO, EM.RAZAO_SOCIAL, EM.NOME_FANTASIA, KORVA.SO_NUMERO(EM.CGC),"
        "  EM.ENDERECO, NVL(EM.NUMERO, EM.NUMERO_ENDERECO), EM.BAIRRO, EM.CIDADE, EM.UF, EM.CEP, EM.TELEFONE,"
        "  F.RAZAO_SOCIAL, NVL(P.ENDERECO, F.ENDERECO), NVL(P.NUMERO, F.NUMERO), NVL(P.BAIRRO, F.BAIRRO), P.CEP,"
        "  NVL(C.DESCRICAO, F.CIDADE), NVL(C.UF, F.UF), NVL(P.TELEFONE, NVL(F.TELEFONE, F.FONE)),"
        "  NVL(P.INSCRICAO_ESTADUAL, F.INSCRICAO_ESTADUAL)"
        "  FROM KORVA_MAT.NOTA_ENTRADA N"
        "  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
        "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"
        "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = P.CEP"
        "  LEFT JOIN KORVA_FIN.CIDADE C ON C.ID_CIDADE = CE.ID_CIDADE"
        "  WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N)"
        " WHERE ID_NOTA_FISCAL = :I AND NVL(SITUACAO, 'D') = 'D'",
        {{"I", id}, {"N", nota}});
}

// The incoming note behind a link typed in the note editor; nothing for other links.
void geraNotaEntradaDoLink(db::Connection& conn, const QVariant& idAcerto, const QVariant& link) {
    const db::ResultSet l = conn.select(
        "SELECT F.SEQUENCIAL_NOTA_ENTRADA, F.TIPO_NOTA, F.NUMERO_NOTA, F.SERIE, F.ESPECIE, F.VALOR, F.BASE_ICMS, "
        "F.ALIQUOTA_ICMS, F.DATA_EMISSAO, F.DATA_ENTRADA, F.CHAVE_ACESSO, F.ID_NOTA_FISCAL_PRODUTOR, "
        "DECODE(F.TIPO_NOTA, 'P', F.CATEGORIA_NOTA_PROPRIA, 'C', F.CATEGORIA_COMPLEMENTO, A.SEQUENCIAL_CATEGORIA_ENTRADA), "
        "NVL(A.CODIGO_EMPRESA, O.CODIGO_EMPRESA), A.ID_PROPRIEDADE_RURAL, A.ID_ORDEM_COMPRA_GADO, "
        "(SELECT MIN(FO.CODIGO_FORNECEDOR) FROM KORVA_VEN.ENTIDADE E, KORVA_MAT.FORNECEDOR FO WHERE "
        "E.CODIGO_ENTIDADE = A.CODIGO_ENTIDADE AND FO.ID_ENTIDADE = E.ID_ENTIDADE) "
        "FROM KORVA_PEC.ACERTO_NOTA_FISCAL F JOIN KORVA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO "
        "LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
        "WHERE F.ID_ACERTO_NOTA_FISCAL = :L AND F.ID_ACERTO = :A",
        {{"L", link}, {"A", idAcerto}});
    if (l.rows.isEmpty()) return;
    const auto& r = l.rows[0];
    const QString tipo = r.value(1).toString();
    if (r.value(2).isNull() || !(tipo == "J" || tipo == "C" || tipo == "P")) return;
    QVariant nota = r.value(0);
    db::Params p;
    const std::pair<const char*, int> cabecalho[] = {{"NUMERO", 2},  {"SERIE", 3},   {"ESPECIE", 4}, {"TOTAL", 5},
                                                     {"BASE", 6},    {"ALIQUOTA", 7}, {"EMISSAO", 8}, {"ENTRADA", 9},
                                                     {"CHAVE", 10}, {"CATEGORIA", 12}};
    for (const auto& [nome, coluna] : cabecalho) p.add(nome, r.value(coluna));
    if (nota.isNull()) {
        nota = conn.scalar("SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL");
        p.add("K", nota);
        p.add("FORNECEDOR", r.value(16));
        p.add("EMPRESA", r.value(13));
        p.add("PROPRIEDADE", r.value(14));
        p.add("ORDEM", r.value(15));
        conn.execute(
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_EMPRESA, "
            "NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, DATA_LIVRO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS, "
            "BASE_ICMS, ALIQUOTA_ICMS, CHAVE_ACESSO, SEQUENCIAL_CATEGORIA_ENTRADA, ID_PROPRIEDADE_RURAL, "
            "ID_ORDEM_COMPRA_GADO, ORIGEM, SITUACAO) VALUES (:K, :FORNECEDOR, :EMPRESA, :NUMERO, :SERIE, :ESPECIE, "
            "TRUNC(:EMISSAO), TRUNC(:EMISSAO), TRUNC(:ENTRADA), :TOTAL, :TOTAL, :BASE, :ALIQUOTA, :CHAVE, :CATEGORIA, "
            ":PROPRIEDADE, :ORDEM, 'F', 'F')",
            &p);
        conn.execute("UPDATE KORVA_PEC.ACERTO_NOTA_FISCAL SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE ID_ACERTO_NOTA_FISCAL = :L",
                     {{"N", nota}, {"L", link}});
    } else {
        const QVariant situacao = conn.scalar(
            "SELECT NF.SITUACAO FROM KORVA_MAT.NOTA_ENTRADA N JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = "
            "N.ID_NOTA_FISCAL WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"N", nota}});
        if (!situacao.isNull() && situacao.toString() != "D") return;
        p.add("K", nota);
        conn.execute(
            "UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = :NUMERO, SERIE = :SERIE, ESPECIE = :ESPECIE, "
            "DATA_EMISSAO = TRUNC(:EMISSAO), DATA_ENTRADA = TRUNC(:ENTRADA), VALOR_TOTAL = :TOTAL, TOTAL_PRODUTOS = "
            ":TOTAL, BASE_ICMS = :BASE, ALIQUOTA_ICMS = :ALIQUOTA, CHAVE_ACESSO = :CHAVE, SEQUENCIAL_CATEGORIA_ENTRADA = "
            ":CATEGORIA WHERE SEQUENCIAL_NOTA_ENTRADA = :K",
            &p);
    }
    conn.execute("DELETE FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
    if (tipo == "J")
        conn.execute(
            "INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
            "QUANTIDADE, QUANTIDADE_CABECAS, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ICMS) SELECT "
            "KORVA_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :N, I.ID_ESPECIE_GADO, I.QUANTIDADE, I.QUANTIDADE, "
            "DECODE(NVL(I.QUANTIDADE, 0), 0, I.VALOR_TOTAL, ROUND(I.VALOR_TOTAL / I.QUANTIDADE, 2)), I.VALOR_TOTAL, "
            ":ALIQUOTA FROM KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I WHERE I.ID_NOTA_FISCAL_PRODUTOR = :P "
            "ORDER BY I.ID_ITEM_NOTA_FISCAL_PRODUTOR",
            {{"N", nota}, {"P", r.value(11)}, {"ALIQUOTA", r.value(7)}});
    else
        conn.execute(
            "INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
            "QUANTIDADE, QUANTIDADE_CABECAS, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ICMS) SELECT "
            "KORVA_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :N, E.ID_ESPECIE_GADO, E.QUANTIDADE, E.QUANTIDADE, "
            "E.VALOR_UNITARIO, E.VALOR_TOTAL, :ALIQUOTA FROM KORVA_PEC.ACERTO_ESPECIE_COMPLEMENTO E WHERE "
            "E.ID_ACERTO_NOTA_FISCAL = :L ORDER BY E.ID_ACERTO_ESPECIE_COMPLEMENTO",
            {{"N", nota}, {"L", link}, {"ALIQUOTA", r.value(7)}});
}

void geraAcertoNotaFiscal(RoutineCall& c) {
    db::Connection& conn = c.connection();
    if (!c.arg(1).isNull()) geraNotaEntradaDoLink(conn, c.arg(0), c.arg(1));
    QVariant nota;
    if (!c.arg(1).isNull())
        nota = conn.scalar(
            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = "
            ":L "
            "AND ID_ACERTO = :A",
            {{"L", c.arg(1)}, {"A", c.arg(0)}});
    if (nota.isNull())
        nota = conn.scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
                           {{"A", c.arg(0)}});
    if (nota.isNull()) return;
    const db::ResultSet n = conn.select(
        "SELECT N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL, "
        "N.ID_NOTA_FISCAL, "
        "E.CPF_CNPJ, E.ID_ENTIDADE FROM KORVA_MAT.NOTA_ENTRADA N LEFT JOIN KORVA_MAT.FORNECEDOR F ON "
        "F.CODIGO_FORNECEDOR = "
        "N.CODIGO_FORNECEDOR LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE "
        "N.SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", nota}});
    if (n.rows.isEmpty()) return;
    const auto& r = n.rows[0];
    const QString cpf = r.value(7).toString().remove(QRegularExpression(QStringLiteral("\\D")));
    if (r.value(6).isNull()) {
        const QVariant id = novoIdNotaFiscal(conn);
        conn.execute(
            "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, "
            "TIPO_DOCUMENTO, ESPECIE, SERIE, "
            "NUMERO_DOCUMENTO, DATA_EMISSAO, ID_ENTIDADE_DEST, CNPJ_CPF_DEST, VALOR_TOTAL, SITUACAO, "
            "USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM) "
            "VALUES (:I, :E, :N, 0, :ES, :S, :NU, :D, :ENT, :C, :V, 'D', USER, SYSDATE, 'FE')",
            {{"I", id},
             {"E", r.value(0)},
             {"N", nota},
             {"ES", r.value(2)},
             {"S", r.value(3)},
             {"NU", r.value(1)},
             {"D", r.value(4)},
             {"ENT", r.value(8)},
             {"C", cpf},
             {"V", r.value(5)}});
        conn.execute(
            "UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"I", id}, {"N", nota}});
        preencheNotaFiscal(conn, id, nota);
        return;
    }
    conn.execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET ESPECIE = :ES, SERIE = :S, NUMERO_DOCUMENTO = :NU, DATA_EMISSAO = "
        ":D, "
        "ID_ENTIDADE_DEST = :ENT, CNPJ_CPF_DEST = :C, VALOR_TOTAL = :V WHERE ID_NOTA_FISCAL = :I AND "
        "NVL(SITUACAO, 'D') = 'D'",
        {{"ES", r.value(2)},
         {"S", r.value(3)},
         {"NU", r.value(1)},
         {"D", r.value(4)},
         {"ENT", r.value(8)},
         {"C", cpf},
         {"V", r.value(5)},
         {"I", r.value(6)}});
    preencheNotaFiscal(conn, r.value(6), nota);
}

void rateioFunruralTributacao(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const db::ResultSet a = conn.select(
        "SELECT NVL(A.VALOR_FUNRURAL, 0), NVL(A.ALIQUOTA_FUNRURAL, 0), NVL(P.TIPO_IMPOSTO_FUNRURAL, 7) FROM "
        "KORVA_PEC.ACERTO A "
        "LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO LEFT "
        "JOIN KORVA_PEC.PARAMETROS P "
        "ON P.CODIGO_EMPRESA = NVL(A.CODIGO_EMPRESA, O.CODIGO_EMPRESA) WHERE A.ID_ACERTO = :A",
        {{"A", c.arg(0)}});
    if (a.rows.isEmpty()) return;
    const double funrural = numero(a.rows[0].value(0));
    const double aliquota = numero(a.rows[0].value(1));
    const int tipo = int(numero(a.rows[0].value(2)));
    const db::ResultSet notas = conn.select(
        "SELECT F.SEQUENCIAL_NOTA_ENTRADA, NVL(F.VALOR, NVL(N.VALOR_TOTAL, 0)) FROM "
        "KORVA_PEC.ACERTO_NOTA_FISCAL F "
        "LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA "
        "WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL ORDER BY F.ID_ACERTO_NOTA_FISCAL",
        {{"A", c.arg(0)}});
    double total = 0;
    for (const auto& n : notas.rows) total += numero(n.value(1));
    double restante = funrural;
    for (int i = 0; i < notas.rows.size(); ++i) {
        const auto& n = notas.rows[i];
        const bool ultima = i == notas.rows.size() - 1;
        const double parte =
            ultima ? db::oracleRound(restante, 2)
                   : (total == 0 ? 0 : db::oracleRound(funrural * numero(n.value(1)) / total, 2));
        restante -= parte;
        conn.execute(
            "DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND TIPO_IMPOSTO = "
            ":T",
            {{"N", n.value(0)}, {"T", tipo}});
        insereTributo(conn, n.value(0), tipo, numero(n.value(1)), aliquota, parte);
    }
}

}  // namespace

void registerPkgAcertoNotaFiscal(db::RoutineRegistry& r) {
    const QString pkg = QStringLiteral("KORVA_PEC.PKG_ACERTO.");
    r.add(procedure(pkg + "GERA_ACERTO_NOTA_FISCAL", {"P_ID_ACERTO", "P_ID_ACERTO_NOTA_FISCAL"},
                    geraAcertoNotaFiscal));
    r.add(procedure(pkg + "RATEIO_FUNRURAL_TRIBUTACAO", {"P_ID_ACERTO"}, rateioFunruralTributacao));
}

}  // namespace dbroutines
