// KORVA_PEC.PKG_FRETE_CTRC: the road freight bills' server side.
//
// GERA_NOTA(bill, cost object to pay, remark, due date to pay, cost object to receive, charging species,
// due date to receive, remark to receive, account to receive, account to pay) makes the bill's documents.
// A side counts as filled unless its numbers came as the callers' zeros (cost object 0 and account 0, or
// species 0). Payable side: when the paying party (sender for QUEMPAGA 0, else recipient) is one of the
// companies, an incoming note of that company (linked in SEQUENCIAL_NOTA_ENTRADA); otherwise a payable title
// of the bill's company for the title supplier of its sales parameters (ID_TITULO_PAGAR). Receivable side: a
// title for the paying party's customer record with the species, due date and VALOR_TOTAL (ID_TITULO_RECEBER).
// A document already linked is not made twice.
//
// DESFAZER_NOTA(bill) deletes what GERA_NOTA made and clears the links. CANCELA_FRETE(bill) sets the
// situation 'C' and USUARIO_CANCELAMENTO.
//
// GERAR_FRETE(load, sender, price table, cargo nature, payer, remark, carrier, weight to charge, freight
// value, notes' weight, freight type) makes one pending bill per note of id list 1 (in list order) with one
// FRETE_CTRC_NOTA row. The weight to charge is shared by the notes' item weights ('C' and 'R' notes weigh
// 0), the last note taking the remainder. With the company's automatic freight the value is the orders'
// total, shared the same way; otherwise it is the rate per tonne applied to each bill's weight, truncated to
// 3 and then 2 decimals. Bills are numbered as the editor numbers a new bill and carry the load's vehicle
// (make, plate and its state).
//
// KORVA_MAT.GERAR_NUMERO_CTE(company): the next number of the company's bills (greatest + 1, 1 for the
// first).
//
// The blocks that call these commit on their own.
#include "platform/db/error.h"
#include "platform/db/oracle_functions.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QVariant numeroCte(db::Connection& c, const QVariant& empresa) {
    return c.scalar("SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM KORVA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E",
                    {{"E", empresa}});
}

// Number and series of a new bill of the company, as the bill editor proposes them.
std::pair<QVariant, QVariant> numeroSerie(db::Connection& c, const QVariant& empresa) {
    const db::ResultSet p = c.select(
        "SELECT P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE, P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE,"
        " (SELECT CP.SERIE FROM KORVA_VEN.CATEGORIA_PEDIDO CP"
        "   WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA) SERIE_CATEGORIA"
        " FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    const QVector<QVariant> r = p.rows.isEmpty() ? QVector<QVariant>(5) : p.rows.first();
    const int ambiente = r[2].toInt();
    const bool cte = r[1].toInt() == 1 && ambiente == 1;
    QVariant numero = 1;
    if (ambiente == 2) {
        numero = r[0].toInt() == 1
                     ? numeroCte(c, empresa)
                     : c.scalar("SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM KORVA_PEC.FRETE_CTRC F"
                                " WHERE F.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS"
                                " WHERE NVL(CONTROLA_CTRC_EMPRESA, 0) = 0)");
    } else if (cte) {
        numero = numeroCte(c, empresa);
    }
    QVariant serie = cte ? r[3] : (r[4].isNull() ? QVariant("U") : r[4]);
    return {numero, serie};
}

// The paying party of a bill and whether it is one of the companies (its code, else null).
struct Pagador {
    QVariant entidade;
    QVariant empresa;
};

Pagador pagador(db::Connection& c, const QVariant& frete) {
    const db::ResultSet r = c.select(
        "SELECT DECODE(NVL(F.QUEMPAGA, 0), 0, F.ID_ENTIDADE_REMETENTE, F.ID_ENTIDADE_DESTINATARIO) FROM"
        " KORVA_PEC.FRETE_CTRC F WHERE F.ID_FRETE_CTRC = :F",
        {{"F", frete}});
    Pagador p;
    if (r.rows.isEmpty()) return p;
    p.entidade = r.rows.first()[0];
    p.empresa = c.scalar(
        "SELECT MIN(EM.CODIGO_EMPRESA) FROM KORVA_FIS.EMPRESA EM, KORVA_VEN.ENTIDADE EN WHERE EN.ID_ENTIDADE = :P"
        " AND REPLACE(REPLACE(REPLACE(EN.CPF_CNPJ, '.', ''), '/', ''), '-', '') ="
        "     REPLACE(REPLACE(REPLACE(EM.CGC, '.', ''), '/', ''), '-', '')",
        {{"P", p.entidade}});
    return p;
}

bool zero(const QVariant& v) { return !v.isNull() && v.isValid() && v.toDouble() == 0; }

void gera_nota(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant frete = c.arg(0);
    const db::ResultSet fr = conn.select(
        "SELECT CODIGO_EMPRESA, VALOR_TOTAL, NUMERO_CTRC, ID_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, ID_TITULO_RECEBER"
        " FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :F",
        {{"F", frete}});
    if (fr.rows.isEmpty()) throw db::DatabaseError(20001, "ORA-20001: Frete CTRC inexistente!");
    const QVector<QVariant> b = fr.rows.first();
    const QVariant empresa = b[0], valor = b[1], numero = b[2];
    const Pagador pag = pagador(conn, frete);

    const bool pagarVazio = zero(c.arg(1)) && zero(c.arg(9));
    if (!pagarVazio && b[3].isNull() && b[4].isNull()) {
        if (!pag.empresa.isNull()) {
            const QVariant seq = conn.scalar("SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL");
            conn.execute("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA,"
                         " DATA_EMISSAO, NUMERO_NOTA, VALOR_FRETE, OBSERVACOES_ADICIONAIS)"
                         " VALUES (:S, :E, TRUNC(SYSDATE), TRUNC(SYSDATE), :N, :V, :O)",
                         {{"S", seq}, {"E", pag.empresa}, {"N", numero}, {"V", valor}, {"O", c.arg(2)}});
            conn.execute("UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_ENTRADA = :S WHERE ID_FRETE_CTRC = :F",
                         {{"S", seq}, {"F", frete}});
        } else {
            const QVariant fornecedor = conn.scalar(
                "SELECT FORNECEDOR_TITULO_FRETE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
            if (fornecedor.isNull())
                throw db::DatabaseError(20002, "ORA-20002: Fornecedor do título de frete não configurado!");
            const QVariant seq = conn.scalar("SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL");
            conn.execute("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                         " NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,"
                         " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, OBSERVACAO, ORIGEM)"
                         " VALUES (:S, :E, :FO, :N, TRUNC(SYSDATE), TRUNC(:V), TRUNC(:V), :VL, :OC, :EM, :O, 'F')",
                         {{"S", seq}, {"E", empresa}, {"FO", fornecedor}, {"N", numero}, {"V", c.arg(3)},
                          {"VL", valor}, {"OC", c.arg(1)}, {"EM", c.arg(9)}, {"O", c.arg(2)}});
            conn.execute("UPDATE KORVA_PEC.FRETE_CTRC SET ID_TITULO_PAGAR = :S WHERE ID_FRETE_CTRC = :F",
                         {{"S", seq}, {"F", frete}});
        }
    }
    if (!zero(c.arg(5)) && !c.isNull(5) && b[5].isNull()) {
        const QVariant cliente = conn.scalar("SELECT MIN(CODIGO_CLIENTE) FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :P",
                                             {{"P", pag.entidade}});
        if (cliente.isNull())
            throw db::DatabaseError(20003, "ORA-20003: Tomador do frete sem cadastro de cliente!");
        const QVariant seq = conn.scalar("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        conn.execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                     " CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,"
                     " ID_ESPECIE_COBRANCA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, OBSERVACAO)"
                     " VALUES (:S, :E, :N, :C, TRUNC(SYSDATE), TRUNC(:V), TRUNC(:V), :VL, :ES, :OC, :EM, :O)",
                     {{"S", seq}, {"E", empresa}, {"N", numero}, {"C", cliente}, {"V", c.arg(6)}, {"VL", valor},
                      {"ES", c.arg(5)}, {"OC", c.arg(4)}, {"EM", c.arg(8)}, {"O", c.arg(7)}});
        conn.execute("UPDATE KORVA_PEC.FRETE_CTRC SET ID_TITULO_RECEBER = :S WHERE ID_FRETE_CTRC = :F",
                     {{"S", seq}, {"F", frete}});
    }
}

void desfazer_nota(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant frete = c.arg(0);
    const QString alvo = " IN (SELECT %1 FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :F)";
    conn.execute("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR" + alvo.arg("ID_TITULO_PAGAR"),
                 {{"F", frete}});
    conn.execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER" +
                     alvo.arg("ID_TITULO_RECEBER"),
                 {{"F", frete}});
    conn.execute("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA" +
                     alvo.arg("SEQUENCIAL_NOTA_ENTRADA"),
                 {{"F", frete}});
    conn.execute("UPDATE KORVA_PEC.FRETE_CTRC SET ID_TITULO_PAGAR = NULL, ID_TITULO_RECEBER = NULL,"
                 " SEQUENCIAL_NOTA_ENTRADA = NULL, SEQUENCIAL_NOTA_SAIDA_FRETE = NULL WHERE ID_FRETE_CTRC = :F",
                 {{"F", frete}});
}

void gerar_frete(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const db::ResultSet notas = conn.select(
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.CODIGO_EMPRESA, NS.NOTA_SAIDA, NS.SERIE, NS.DATA_SAIDA,"
        " (SELECT MIN(CL.ID_ENTIDADE) FROM KORVA_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE),"
        " CASE WHEN NS.SITUACAO IN ('C', 'R') THEN 0 ELSE (SELECT NVL(SUM(I.PESO), 0)"
        "   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) END,"
        " NS.VALOR_TOTAL_NOTA"
        " FROM KORVA.CLAUSULA_IN CI, KORVA_MAT.NOTA_SAIDA NS"
        " WHERE CI.CHAVE = 1 AND NS.SEQUENCIAL_NOTA_SAIDA = CI.NUMERO ORDER BY CI.ROWID");
    if (notas.rows.isEmpty()) return;
    double pesoTotal = 0;
    for (const auto& n : notas.rows) pesoTotal += n[6].toDouble();
    const double considerar = c.number(7), valorFrete = c.number(8);
    const bool automatico =
        conn.scalar("SELECT NVL(CALCULA_FRETE_AUTOMATICO, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                    {{"E", notas.rows.first()[1]}})
            .toInt() != 0;
    const QVariant coleta = conn.scalar(
        "SELECT MIN(CE.ID_CIDADE) FROM KORVA_VEN.ENTIDADE EN, KORVA_FIN.CLIENTE CL, KORVA_FIN.CEP CE"
        " WHERE EN.ID_ENTIDADE = :R AND CL.ID_ENTIDADE = EN.ID_ENTIDADE AND CE.CEP = CL.CEP",
        {{"R", c.arg(1)}});
    // The load's vehicle goes on every bill: its page and the manifests print the bill's plate.
    const db::ResultSet veiculo = conn.select(
        "SELECT MARCA_VEICULO, PLACA_VEICULO, UF_PLACA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R",
        {{"R", c.arg(0)}});
    const QVector<QVariant> v = veiculo.rows.isEmpty() ? QVector<QVariant>(3) : veiculo.rows.first();
    double pesoRestante = considerar, valorRestante = valorFrete;
    for (int i = 0; i < notas.rows.size(); ++i) {
        const QVector<QVariant>& n = notas.rows[i];
        const bool ultima = i == notas.rows.size() - 1;
        const double parte = pesoTotal > 0 ? n[6].toDouble() / pesoTotal : 1.0 / notas.rows.size();
        const double peso = ultima ? pesoRestante : db::oracleRound(considerar * parte, 3);
        pesoRestante = db::oracleDecimal(pesoRestante - peso);
        double valor;
        if (automatico) {
            valor = ultima ? valorRestante : db::oracleRound(valorFrete * parte, 2);
            valorRestante = db::oracleDecimal(valorRestante - valor);
        } else {
            valor = db::oracleTrunc(db::oracleTrunc(peso / 1000 * valorFrete, 3), 2);
        }
        const auto [numero, serie] = numeroSerie(conn, n[1]);
        const QVariant id = conn.scalar("SELECT KORVA_PEC.SQ_FRETE_CTRC.NEXTVAL FROM DUAL");
        const QVariant entrega = conn.scalar(
            "SELECT MIN(CE.ID_CIDADE) FROM KORVA_FIN.CLIENTE CL, KORVA_FIN.CEP CE"
            " WHERE CL.ID_ENTIDADE = :D AND CE.CEP = CL.CEP",
            {{"D", n[5]}});
        conn.execute(
            "INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA,"
            " NUMERO_CTRC, SERIE, DATA_EMISSAO, SITUACAO, LIBERADO, SITUACAO_CTE, TIPO_CONHECIMENTO, TIPO_SERVICO,"
            " TIPO_FRETE, QUEMPAGA, TIPO_PRECO, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ID_CIDADE_COLETA,"
            " ID_CIDADE_ENTREGA, PROPRIEDADE_RURAL_REMETENTE, PROPRIEDADE_RURAL_DESTINATARIO, NOTA_SAIDA_TRANSPORTADA,"
            " SERIE_NF_TRANSPORTADA, EMISSAO_NF_TRANSPORTADA, TOTAL_NF_TRANSPORTADA, MODELO_NF_TRANSPORTADA,"
            " NOTA_PROPRIA, ID_NATUREZA_CARGA, PESO_FATURA, TOTAL_FATURA, PESO_FRETE, ID_PRECO_FRETE, CODIGO_FRETE,"
            " VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, VALOR_OUTROS, VALOR_TOTAL, BASE_CALCULO,"
            " ALIQUOTA, VALOR_ICMS, OBSERVACAO, TRANSPORTADORA, TIPO_VIAGEM, DATA_RETORNO, DATA_INCLUSAO,"
            " USUARIO_INCLUSAO, ALTERADO, MARCA_VEICULO, PLACA, UF_PLACA)"
            " VALUES (:ID, :ROM, :NS, :E, :NUM, :SER, TRUNC(SYSDATE), 'P', 0, 'D', 'N', 0, 'P', :QP, :TP, :REM, :DES,"
            " :COL, :ENT, 0, 0, :NNF, :SNF, :ENF, :TNF, '55', 1, :NAT, :PNF, :TNF, :PESO, :PRECO, 0, :V, 0, 0, 0, 0,"
            " :V, :V, 0, 0, UPPER(:OBS), :TRA, 'I', TRUNC(SYSDATE), SYSDATE, USER, 0, :MARCA, :PLACA, :UFP)",
            {{"ID", id}, {"ROM", c.arg(0)}, {"NS", n[0]}, {"E", n[1]}, {"NUM", numero}, {"SER", serie},
             {"QP", c.arg(4)}, {"TP", c.arg(10)}, {"REM", c.arg(1)}, {"DES", n[5]}, {"COL", coleta},
             {"ENT", entrega}, {"NNF", n[2]}, {"SNF", n[3]}, {"ENF", n[4]}, {"TNF", n[7]},
             {"NAT", c.isNull(3) || zero(c.arg(3)) ? QVariant() : c.arg(3)}, {"PNF", n[6]}, {"PESO", peso},
             {"PRECO", zero(c.arg(2)) ? QVariant() : c.arg(2)}, {"V", valor}, {"OBS", c.arg(5)},
             {"TRA", zero(c.arg(6)) ? QVariant() : c.arg(6)}, {"MARCA", v[0]}, {"PLACA", v[1]}, {"UFP", v[2]}});
        conn.execute("INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF,"
                     " NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_TOTAL_NF)"
                     " VALUES (KORVA_PEC.SQ_FRETE_CTRC_NOTA.NEXTVAL, :ID, '55', 1, :NS, :NUM, :SER, :DT, :TOT)",
                     {{"ID", id}, {"NS", n[0]}, {"NUM", n[2]}, {"SER", n[3]}, {"DT", n[4]}, {"TOT", n[7]}});
    }
}

}  // namespace

void registerPkgFreteCtrc(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_PEC.PKG_FRETE_CTRC.GERA_NOTA",
                    {"P_ID_FRETE_CTRC", "P_OBJETO_CUSTO_PAGAR", "P_OBSERVACAO", "P_VENCIMENTO_PAGAR",
                     "P_OBJETO_CUSTO_RECEBER", "P_ESPECIE_COBRANCA_RECEBER", "P_VENCIMENTO_RECEBER",
                     "P_OBSERVACAO_RECEBER", "P_EMPENHO_RECEBER", "P_EMPENHO_PAGAR"},
                    gera_nota, true));
    r.add(procedure("KORVA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", {"P_ID_FRETE_CTRC"}, desfazer_nota, true));
    r.add(procedure(
        "KORVA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", {"P_ID_FRETE_CTRC"},
        [](RoutineCall& c) {
            c.connection().execute("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER"
                                   " WHERE ID_FRETE_CTRC = :F",
                                   {{"F", c.arg(0)}});
        },
        true));
    r.add(procedure("KORVA_PEC.PKG_FRETE_CTRC.GERAR_FRETE",
                    {"P_SEQUENCIAL_ROMANEIO", "P_ID_ENTIDADE_REMETENTE", "P_ID_PRECO_FRETE", "P_ID_NATUREZA_CARGA",
                     "P_QUEM_PAGA", "P_OBSERVACAO", "P_SEQUENCIAL_TRANSPORTADORA", "P_CONSIDERAR_PESO",
                     "P_VALOR_FRETE", "P_PESO_NOTA", "P_TIPO_FRETE"},
                    gerar_frete, true));
    r.add(onlyReads(function("KORVA_MAT.GERAR_NUMERO_CTE", 1, 1,
                   [](RoutineCall& c) -> QVariant { return numeroCte(c.connection(), c.arg(0)); },
                   {"P_CODIGO_EMPRESA"})));
}

}  // namespace dbroutines
