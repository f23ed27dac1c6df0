// KORVA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR: the new title of a substitute or complementary slip.
// It copies the slip's title's company, customer, agent, title species and index; takes the number, accounting
// account, charging species, bank, account and due date given; its value is the slip's title's updated value
// ("VT") or open value ("VA") today. A conversion records it, its item (origin the slip's title, destination
// the new title) with origin 'B'.
// EXCLUI_TITULO_COMPLEMENTAR undoes that: the new titles made from the slip's title, their items and their
// conversions are deleted.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void gera_titulo_complementar(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant original = c.arg(0);
    const QString funcao = c.arg(8).toString().trimmed().toUpper() == QLatin1String("VA") ? QStringLiteral("VALOR_ABERTO")
                                                                                        : QStringLiteral("VALOR_ATUALIZADO");
    const QVariant valor = conn.scalar(
        QStringLiteral("SELECT KORVA_FIN.PKG_TITULO_RECEBER.%1(:T, TRUNC(SYSDATE)) FROM DUAL").arg(funcao), {{"T", original}});
    const QVariant novo = conn.scalar("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
    conn.execute(
        "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,\n"
        "       CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA,\n"
        "       MORA_DIARIA, CODIGO_INDICE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE,\n"
        "       SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM)\n"
        "SELECT :NOVO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, :NUMERO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, TRUNC(SYSDATE),\n"
        "       :VENCIMENTO, :VENCIMENTO, NVL(:VALOR, 0), MULTA, MORA_DIARIA, CODIGO_INDICE, :BANCO, :ESPECIE, :CONTA,\n"
        "       SEQUENCIAL_ESPECIE_TITULO, NVL(:EMPENHO, CODIGO_EMPENHO), 'D'\n"
        "  FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
        {{"NOVO", novo}, {"NUMERO", c.arg(1)}, {"EMPENHO", c.arg(2)}, {"ESPECIE", c.arg(3)}, {"BANCO", c.arg(4)},
         {"CONTA", c.arg(5)}, {"VENCIMENTO", c.arg(6)}, {"VALOR", valor}, {"T", original}});
    const QVariant conversao = conn.scalar("SELECT KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL");
    conn.execute("INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, USUARIO) VALUES (:C, SYSDATE, USER)",
                 {{"C", conversao}});
    conn.execute("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM,\n"
                 "       SEQUENCIAL_TITULO_RECEBER, ORIGEM) VALUES (:C, :T, :NOVO, 'B')",
                 {{"C", conversao}, {"T", original}, {"NOVO", novo}});
}

void exclui_titulo_complementar(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const db::ResultSet itens = conn.select(
        "SELECT SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_ORIGEM = :T AND ORIGEM = 'B'",
        {{"T", c.arg(0)}});
    for (const auto& item : itens.rows) {
        conn.execute("DELETE FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C", {{"C", item[0]}});
        conn.execute("DELETE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C", {{"C", item[0]}});
        conn.execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :N", {{"N", item[1]}});
    }
}

}  // namespace

void registerPkgTituloReceberComplementar(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
                    {"P_SEQUENCIAL_TITULO_RECEBER", "P_NUMERO_TITULO", "P_CONTA_CONTABIL", "P_ESPECIE_COBRANCA", "P_BANCO",
                     "P_CONTA_CORRENTE", "P_DATA_VENCIMENTO", "P_ORIGEM_PROCESSO", "P_TIPO_VALOR"},
                    gera_titulo_complementar));
    r.add(procedure("KORVA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", {"P_SEQUENCIAL_TITULO_RECEBER"},
                    exclui_titulo_complementar));
}

}  // namespace dbroutines
