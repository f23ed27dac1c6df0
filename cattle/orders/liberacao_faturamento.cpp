#include "cattle/orders/liberacao_faturamento.h"

#include "platform/db/connection.h"
#include "platform/db/format.h"
#include "cattle/orders/lote_abate_calculo.h"

namespace lotes {

namespace {

const QString kInterrompido = "\rProcesso Interrompido";

QVariant parametro(db::Connection& conn, double empresa, const QString& coluna) {
    return conn.scalar(QString("SELECT %1 FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :E").arg(coluna),
                       {{"E", empresa}});
}

int contagem(db::Connection& conn, const QString& sql, double lote, const QString& tipoPeso) {
    return conn.scalar(sql, {{"L", lote}, {"T", tipoPeso}}).toInt();
}

void situacaoItens(db::Connection& conn, double idOrdem, const QString& letra) {
    conn.execute("UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = :S WHERE ID_ORDEM_COMPRA_GADO = :O",
                 {{"S", letra}, {"O", idOrdem}});
}

// Lines of the lot that count for the checks: heads above 0, not a rendering typification, of the weight type.
const char* const kLinhas =
    "FROM KORVA_PEC.LOTE_ABATE_PRECO P LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO "
    "WHERE P.ID_LOTE_ABATE = :L AND NVL(T.GRAXARIA, 0) = 0 "
    "AND NVL(P.QUANTIDADE, 0) > 0 AND NVL(P.TIPO_PESO, 'M') = :T ";

// The price-quota and price-release check: each line's negotiated value against the day's quota of its
// species and the order's state, and its adjusted value against the release of the order's payment type.
// A refusal leaves the order's items waiting for a release ('A'); passing releases them ('L').
QString validaPrecosLiberacao(db::Connection& conn, const PedidoLiberacao& p, const QString& tipoPeso) {
    const bool usaLiberacao = parametro(conn, p.empresa, "NVL(UTILIZA_LIBERACAO_PRECO, 0)").toInt() == 1;
    const bool usaContrato = parametro(conn, p.empresa, "NVL(UTILIZA_CONTRATO_MP, 0)").toInt() > 0;
    const bool validaCota = parametro(conn, p.empresa, "NVL(VALIDAR_COTA_OC, 0)").toInt() == 1;
    const bool cotaNaLiberacao = validaCota && parametro(conn, p.empresa, "VALIDAR_COTA_METODO").toString() == "F";
    if (!usaLiberacao && !usaContrato && !cotaNaLiberacao) return {};
    const db::ResultSet formas = conn.select(
        "SELECT SUM(CASE WHEN FORMA_PAGAMENTO = 'VI' THEN 1 ELSE 0 END), SUM(CASE WHEN FORMA_PAGAMENTO = 'PR' THEN 1 ELSE 0 END) "
        "FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"O", p.idOrdem}});
    const bool aVista = !formas.rows.isEmpty() && formas.rows[0][0].toInt() > 0;
    const bool aPrazo = !formas.rows.isEmpty() && formas.rows[0][1].toInt() > 0;
    if (!aVista && !aPrazo) return "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!";
    // Quotas and releases are dated by the purchase day or by the slaughter day.
    const bool pelaDigitacao = parametro(conn, p.empresa, "NVL(COTA_ABATE_DATA_DIGITACAO, 0)").toInt() != 0;
    const db::ResultSet o = conn.select(
        "SELECT O.DATA_COMPRA, O.DATA_ABATE, CI.UF FROM KORVA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON "
        "PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI "
        "ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) WHERE O.ID_ORDEM_COMPRA_GADO = :O",
        {{"O", p.idOrdem}});
    const QVariant data = o.rows.isEmpty() ? QVariant() : o.rows[0][pelaDigitacao ? 0 : 1];
    const QVariant uf = o.rows.isEmpty() ? QVariant() : o.rows[0][2];
    const db::ResultSet rs = conn.select(
        QString("SELECT P.ID_LOTE_ABATE_PRECO, NVL(P.VALOR_UNITARIO, 0), NVL(P.VALOR_UNITARIO_ORIGINAL, 0), "
                "NVL(T.DESCONTO, 0), NVL(P.VALOR_BONUS, 0), P.TIPO_BONUS, P.ID_ESPECIE_GADO, NVL(P.VALOR_BONUS_DESCONTO, 0), "
                "P.TIPO_VALOR, NVL(P.ACRESCIMO_HABILITACAO, 0), P.TP_ACRESCIMO_HABILITACAO %1 ORDER BY P.ID_LOTE_ABATE_PRECO")
            .arg(kLinhas),
        {{"L", p.idLote}, {"T", tipoPeso}});
    // A contract order negotiates its lines at the contract's price, not at the items' original one.
    const db::ResultSet contrato = conn.select(
        "SELECT NVL(ID_CONTRATO_MP, 0), NVL(VALOR_BASE_MACHO, 0), NVL(PERCENTUAL_ACRESCIMO_FUNRURAL, 0), "
        "NVL(AJUSTE_MACHO_PRAZO, 0), TIPO_AJUSTE_MACHO_PRAZO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"O", p.idOrdem}});
    const bool porContrato = !contrato.rows.isEmpty() && contrato.rows[0][0].toDouble() > 0;
    auto negociado = [&](const QVector<QVariant>& row) {
        if (!porContrato) return row[2].toDouble();
        PrecoContrato c;
        c.valorBaseMacho = contrato.rows[0][1].toDouble();
        c.percentualAcrescimoFunrural = contrato.rows[0][2].toDouble();
        c.ajusteMachoPrazo = contrato.rows[0][3].toDouble();
        c.tipoAjusteMachoPrazo = contrato.rows[0][4].toString();
        c.valorBonusDesconto = row[7].toDouble();
        c.tipoValor = row[8].toString();
        c.acrescimoHabilitacao = row[9].toDouble();
        c.tipoAcrescimoHabilitacao = row[10].toString();
        return valorNegociadoContrato(c);
    };
    const QString tipoPagamento = aVista ? "VI" : "PR";
    auto recusa = [&](const QString& texto) {
        situacaoItens(conn, p.idOrdem, "A");
        return texto;
    };
    for (const auto& row : rs.rows) {
        const double unitario = row[1].toDouble();
        const double original = row[2].toDouble();
        const double calculado = unitarioCalculado(negociado(row), tipoPeso == "V" ? 0 : row[3].toDouble(), row[4].toDouble(),
                                                   row[5].toString());
        double cota = 0;
        if (validaCota) {
            const db::ResultSet c = conn.select(
                "SELECT I.PRECO_AVISTA, I.PRECO_APRAZO FROM KORVA_PEC.ITEM_COTA_COMPRA_GADO I, KORVA_PEC.COTA_COMPRA_GADO C WHERE "
                "C.ID_COTA_COMPRA_GADO = I.ID_COTA_COMPRA_GADO AND C.CODIGO_EMPRESA = :E AND C.DATA = :D AND I.ID_ESPECIE_GADO = :S "
                "AND NVL(I.UF, ' ') = NVL(:UF, ' ') ORDER BY C.ID_COTA_COMPRA_GADO DESC, I.ID_ITEM_COTA_COMPRA_GADO DESC",
                {{"E", p.empresa}, {"D", data}, {"S", row[6]}, {"UF", uf}});
            if (c.rows.isEmpty()) return recusa("Não Existe Cota Cadastrada para esta Data!");
            cota = c.rows[0][aVista ? 0 : 1].toDouble();
            if (original > cota)
                return recusa("O Valor Negociado Ultrapassa o valor da cota " + db::formatFloat("###,###0.00", cota) + " !");
        }
        // The latest release of the order's species and payment type for the day, else the line's own.
        const db::ResultSet lib = conn.select(
            "SELECT VALOR_ARROBA_LIBERADO, ID_LIBERACAO_COTA FROM KORVA_PEC.LIBERACAO_COTA WHERE CODIGO_EMPRESA = :E AND "
            "ID_ORDEM_COMPRA_GADO = :O AND ID_ESPECIE_GADO = :S AND FORMA_PAGAMENTO = :F AND DATA_VENCIMENTO = :D "
            "ORDER BY ID_LIBERACAO_COTA DESC",
            {{"E", p.empresa}, {"O", p.idOrdem}, {"S", row[6]}, {"F", tipoPagamento}, {"D", data}});
        const db::ResultSet linha = conn.select(
            "SELECT PRECO_LIBERADO FROM KORVA_PEC.LOTE_ABATE_PRECO_LIBERADO WHERE ID_LOTE_ABATE_PRECO = :P "
            "ORDER BY ID_LOTE_ABATE_PRECO_LIBERADO DESC",
            {{"P", row[0]}});
        const bool liberado = !lib.rows.isEmpty() || !linha.rows.isEmpty();
        double permitido = !lib.rows.isEmpty() ? lib.rows[0][0].toDouble() : !linha.rows.isEmpty() ? linha.rows[0][0].toDouble() : 0;
        if (unitario > cota && unitario > calculado && !liberado) return recusa("É Necessário Fazer a Liberação de Preço para este Lote!");
        if (!liberado && calculado < unitario) permitido = cota;
        if (unitario > permitido && calculado < unitario)
            return recusa(QString(aVista ? "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é "
                                         : "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é ") +
                          db::formatFloat("###,###0.00", permitido));
    }
    situacaoItens(conn, p.idOrdem, "L");
    return {};
}

// The first price line of the order's lots whose class, typification and quality the order's discount
// table does not negotiate ("" when all are).
QString semNegociacaoDesconto(db::Connection& conn, double idOrdem) {
    const db::ResultSet rs = conn.select(
        "SELECT E.DESCRICAO, C.DESCRICAO, T.DESCRICAO, Q.DESCRICAO FROM KORVA_PEC.LOTE_ABATE_PRECO P JOIN KORVA_PEC.LOTE_ABATE L ON "
        "L.ID_LOTE_ABATE = P.ID_LOTE_ABATE LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO LEFT JOIN "
        "KORVA_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM LEFT JOIN "
        "KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON "
        "Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA WHERE L.ID_ORDEM_COMPRA_GADO = :O AND NOT EXISTS (SELECT 1 FROM "
        "KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO OT, KORVA_PEC.TABELA_DESCONTO TD WHERE OT.ID_ORDEM_COMPRA_GADO = :O AND "
        "TD.ID_TABELA_DESCONTO = OT.ID_TABELA_DESCONTO AND TD.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM AND "
        "NVL(TD.ID_TIPIFICACAO_GADO, -1) = NVL(P.ID_TIPIFICACAO_GADO, -1) AND NVL(TD.ID_QUALIDADE_CARCACA, -1) = "
        "NVL(P.ID_QUALIDADE_CARCACA, -1)) ORDER BY E.DESCRICAO, C.DESCRICAO, T.DESCRICAO, Q.DESCRICAO",
        {{"O", idOrdem}});
    if (rs.rows.isEmpty()) return {};
    const auto& r = rs.rows[0];
    return "Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: " + r[0].toString() +
           "\rClassificação: " + r[1].toString() + "\rTipificação: " + r[2].toString() + "\rQualidade: " + r[3].toString() +
           kInterrompido;
}

}  // namespace

QString curraisNaoAlocados(db::Connection& conn, double idOrdem) {
    const db::ResultSet rs = conn.select(
        "SELECT C.NUMERO_CURRAL, E.DESCRICAO FROM KORVA_PEC.LOTE_ABATE_CURRAL C "
        "JOIN KORVA_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
        "JOIN KORVA_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
        "WHERE R.ID_ORDEM_COMPRA_GADO = :O AND C.ID_LOTE_ABATE IS NULL ORDER BY C.NUMERO_CURRAL",
        {{"O", idOrdem}});
    QStringList currais;
    for (const auto& row : rs.rows) currais << row[0].toString() + " - ( " + row[1].toString() + " )";
    return currais.join("\r");
}

QString recusaAntesDaConfirmacao(db::Connection& conn, const PedidoLiberacao& p) {
    const QString currais = curraisNaoAlocados(conn, p.idOrdem);
    if (!currais.isEmpty())
        return "Atenção!\r\rExiste Curral não alocado para o Abate:\r" + currais + "\r\rVerifique a Escala do Abate!";
    const int encerrado = conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L "
                                      "AND DATA_ENCERRAMENTO IS NOT NULL AND USUARIO_ENCERRAMENTO IS NOT NULL",
                                      {{"L", p.idLote}})
                              .toInt();
    if (encerrado == 0)
        return "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.";
    return {};
}

QString recusaAposConfirmacao(db::Connection& conn, const PedidoLiberacao& p) {
    const int contrato = parametro(conn, p.empresa, "NVL(UTILIZA_CONTRATO_MP, 0)").toInt();
    if (((contrato == 1 && p.idContratoMp > 0) || contrato == 2) && !p.liberadoParaAcerto)
        return "Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço Contratual." + kInterrompido;
    if (parametro(conn, p.empresa, "NVL(CONTROLE_DESCONTO, 0)").toInt() == 1) {
        const QString semDesconto = semNegociacaoDesconto(conn, p.idOrdem);
        if (!semDesconto.isEmpty()) return semDesconto;
    }

    const QString tipoPeso = p.pesoMorto ? "M" : "V";
    const QString linhas = QString("SELECT COUNT(*) ") + kLinhas;
    if (contagem(conn, linhas + "AND NVL(ROUND(P.VALOR_UNITARIO, 2), 0) <= 0", p.idLote, tipoPeso) > 0)
        return "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero." + kInterrompido;
    const bool loteCancelado =
        conn.scalar("SELECT NVL(SITUACAO_LOTE, ' ') FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", p.idLote}})
            .toString() == "C";
    if (loteCancelado && contagem(conn, linhas + "AND P.ID_ESPECIE_GADO_NOTA IS NULL", p.idLote, tipoPeso) > 0)
        return "Existe Classificação sem Espécie Nota Preenchida." + kInterrompido;
    if (contagem(conn, linhas + "AND P.ESPECIE_PAUTA IS NULL", p.idLote, tipoPeso) > 0)
        return "Existe Classificação sem Espécie Pauta Preenchida." + kInterrompido;
    if (contagem(conn, linhas + "AND P.DESCONTO IS NULL", p.idLote, tipoPeso) > 0)
        return "Existe Classificação sem Desconto Preenchido." + kInterrompido;
    if (contagem(conn, linhas + "AND NVL(TRUNC(P.PESO_LIQUIDO), 0) <= 0", p.idLote, tipoPeso) > 0)
        return "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero." + kInterrompido;

    // What the grid shows: every line of the lot with heads, rendering or not.
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND NVL(QUANTIDADE, 0) > 0 "
                    "AND NVL(TIPO_PESO, 'M') = :T AND NVL(ESPECIE_PAUTA, -1) <> NVL(ID_ESPECIE_GADO, -1)",
                    {{"L", p.idLote}, {"T", tipoPeso}})
            .toInt() > 0)
        return "Existe Espécie Pauta diferente da Espécie Abatida." + kInterrompido;
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND NVL(QUANTIDADE, 0) > 0 "
                    "AND NVL(TIPO_PESO, 'M') = :T AND ID_TIPIFICACAO_GADO IS NULL",
                    {{"L", p.idLote}, {"T", tipoPeso}})
            .toInt() > 0)
        return "Tipificação das Pesagens não informada." + kInterrompido;

    if (!p.pesoMorto) {
        const db::ResultSet rs = conn.select(
            "SELECT E.DESCRICAO, SUM(CASE WHEN P.TIPO_PESO = 'V' THEN NVL(P.QUANTIDADE, 0) ELSE 0 END) VIVO, "
            "SUM(CASE WHEN P.TIPO_PESO = 'M' AND NVL(P.PESO, 0) > 0 THEN NVL(P.QUANTIDADE, 0) ELSE 0 END) MORTO "
            "FROM KORVA_PEC.LOTE_ABATE_PRECO P, KORVA_PEC.ESPECIE_GADO E WHERE P.ID_LOTE_ABATE = :L "
            "AND E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA GROUP BY E.DESCRICAO ORDER BY E.DESCRICAO",
            {{"L", p.idLote}});
        for (const auto& row : rs.rows)
            if (row[2].toDouble() > row[1].toDouble())
                return "Quantidades divergentes entre peso vivo e peso morto da Espécie " + row[0].toString() + "." + kInterrompido;
    }
    if (p.comissaoVisivel && !p.comissaoInformada)
        return "É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!" + kInterrompido;
    return validaPrecosLiberacao(conn, p, tipoPeso);
}

void emTransacao(db::Connection& conn, const std::function<void()>& trabalho) {
    const bool propria = !conn.inTransaction();
    if (propria) conn.begin();
    try {
        trabalho();
        if (propria) conn.commit();
    } catch (...) {
        if (propria && conn.inTransaction()) conn.rollback();
        throw;
    }
}

namespace {
void chamaPacote(db::Connection& conn, const QString& rotina, double idLote) {
    emTransacao(conn, [&] { conn.execute("BEGIN KORVA_PEC.PKG_LOTE_ABATE." + rotina + "(:L); END;", {{"L", idLote}}); });
}
}  // namespace

void liberarFaturamento(db::Connection& conn, double idLote) { chamaPacote(conn, "LIBERAR_FATURAMENTO", idLote); }

void desfazerLiberacaoFaturamento(db::Connection& conn, double idLote) {
    chamaPacote(conn, "DESFAZER_LIBERACAO_FATURAMENTO", idLote);
}

}  // namespace lotes
