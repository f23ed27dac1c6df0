// The slip window's data sets: the slip query in its two texts (receivable-based and note-based), the
// parameter queries, and the duplicate (trade bill) report of the notes in id list 8.
#include <QDate>

#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/format.h"
#include "platform/report/document.h"

namespace {

// The columns both texts share, over the receivable TR, its species E, portfolio CA, client CL, company
// EM, bank B, the row's account CC (own, else the bank's default), the own account CP, the bank's default
// account CB, the corresponding account CR with its agency's bank BR, the account's company EC, the linked
// note NS and order PD, and the client's city CI.
QString colunas(bool avulso) {
    QString s = QStringLiteral(
        "SELECT DISTINCT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO_BANCO, "
        "TR.DESCONTO,\n"
        "       TR.DATA_DESCONTO, TR.MORA_DIARIA, TR.SEQ_CONTA_CORRESPONDENTE, TR.BANCO_CORRESPONDENTE,\n"
        "       TR.SUPPLIER_CODIGO_AUTORIZACAO, NVL(TR.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO,\n"
        "       NVL(TR.QR_CODE_ID_TX, '') QR_CODE_ID_TX, NVL(TR.QR_CODE_ID_LOCATION, '') "
        "QR_CODE_ID_LOCATION,\n"
        "       NVL(TR.QR_CODE_LOCATION, '') QR_CODE_LOCATION, TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL,\n"
        "       CASE WHEN B.NUMERO_DOCUMENTO_BOLETO = 'P' AND PD.NUMERO_PEDIDO IS NOT NULL THEN "
        "TO_CHAR(PD.NUMERO_PEDIDO)\n"
        "            WHEN B.NUMERO_DOCUMENTO_BOLETO = 'N' AND NS.NOTA_SAIDA IS NOT NULL THEN "
        "TO_CHAR(NS.NOTA_SAIDA)\n"
        "            ELSE TR.NUMERO_TITULO END NUMERO_TITULO,\n"
        "       CASE WHEN B.NUMERO_DOCUMENTO_BOLETO = 'P' AND PD.NUMERO_PEDIDO IS NOT NULL THEN "
        "TO_CHAR(PD.NUMERO_PEDIDO)\n"
        "            WHEN B.NUMERO_DOCUMENTO_BOLETO = 'N' AND NS.NOTA_SAIDA IS NOT NULL THEN "
        "TO_CHAR(NS.NOTA_SAIDA)\n"
        "            ELSE TR.NUMERO_TITULO END NUMERO_DOCUMENTO,\n"
        "       CASE WHEN :OPCAO_VALOR = 2 THEN TRUNC(:DATA_BASE)\n"
        "            WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL ELSE "
        "TR.DATA_VENCIMENTO END DATA_VENCIMENTO,\n"
        "       TO_CHAR(CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL\n"
        "                    ELSE TR.DATA_VENCIMENTO END, 'DDMMYY') DATA_VENCIMENTO_HSBC,\n"
        "       NVL(CASE WHEN :OPCAO_VALOR = 0 THEN TR.VALOR\n"
        "                WHEN :OPCAO_VALOR = 1 THEN "
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,\n"
        "                     CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END)\n"
        "                ELSE KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER, "
        ":DATA_BASE) END, 0) VALOR,\n"
        "       E.MULTA, ROUND(NVL(TR.VALOR, 0) * NVL(TR.MULTA, 0) / 100, 2) VALOR_MULTA,\n"
        "       CASE WHEN CL.UTILIZA_MORA_DIARIA = 1 THEN CL.PERCENTUAL_MORA_DIARIA ELSE "
        "E.PERCENTUAL_MORA_DIARIA END / 100 MORA,\n"
        "       E.PERCENTUAL_MORA_DIARIA,\n"
        "       NVL((SELECT SUM(CASE WHEN IC.TIPO_MODIFICACAO = 'S' THEN -1 ELSE 1 END *\n"
        "                   TO_NUMBER(NVL(REPLACE(KORVA.RETIRA_ESPACOS(IT.COMPLEMENTO), ',', '.'), '0')))\n"
        "              FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC\n"
        "             WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "               AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA\n"
        "               AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'%1), 0) "
        "DESCONTO_ABATIMENTO,\n"
        "       E.VALOR_MINIMO VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, E.ID_ESPECIE_COBRANCA, "
        "E.IMPRESSAO_VENCIMENTO_FAT,\n"
        "       NVL(E.NAO_EMITE_BOLETO_FATURAMENTO, 0) NAO_EMITE_BOLETO_FATURAMENTO,\n"
        "       NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO, NVL(E.COBRANCA_REGISTRADA, 1) "
        "COBRANCA_REGISTRADA,\n"
        "       E.CODIGO_CARTEIRA CARTEIRA, CA.CARTEIRA_IMPRESSAO, CA.ESPECIE_BOLETO, CA.DIAS_PROTESTO,\n"
        "       NVL(CA.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,\n"
        "       NVL(CL.RAZAO_SOCIAL, CL.NOME) RAZAO_SOCIAL, NVL(CL.RAZAO_SOCIAL, CL.NOME) NOME_CLIENTE, "
        "CL.TIPO_PESSOA TIPO_INSCRICAO,\n"
        "       %2 CNPJ_CLIENTE,\n"
        "       CASE WHEN %3 THEN CL.ENDERECO_COBRANCA || ', ' || CL.NUMERO_COBRANCA ELSE CL.ENDERECO || ', "
        "' || CL.NUMERO END ENDERECO,\n"
        "       CASE WHEN %3 THEN CL.BAIRRO_COBRANCA ELSE CL.BAIRRO END BAIRRO,\n"
        "       KORVA.SO_NUMERO(CASE WHEN %3 THEN CL.CEP_COBRANCA ELSE CL.CEP END) CEP,\n"
        "       CI.NOME CIDADE, CI.UF,\n"
        "       CL.ENDERECO || ' ' || CL.NUMERO || ' - ' || CL.BAIRRO ENDERECO_BAIRRO_CLIENTE,\n"
        "       'CEP: ' || CL.CEP_COBRANCA || ' - ' || CI.NOME CEP_CIDADE_CLIENTE,\n"
        "       CL.CODIGO_CLIENTE, %4 CODIGO_REPRESENTANTE, CL.CODIGO_CLIENTE || '/' || %4 "
        "CODIGO_CLIENTE_REPRESENTANTE,\n"
        "       (SELECT MIN(ICL.COMPLEMENTO) FROM KORVA_FIN.INSTRUCAO_CLIENTE ICL WHERE ICL.CODIGO_CLIENTE = "
        "CL.CODIGO_CLIENTE) COMPLEMENTO,\n"
        "       EM.CODIGO_EMPRESA, EM.CGC CNPJ, EM.RAZAO_SOCIAL NOME_EMPRESA, EM.EMAIL_FINANCEIRO,\n"
        "       CASE WHEN EC.CEP IS NOT NULL THEN EC.CEP || ' ' || EC.CIDADE || ' ' || EC.UF\n"
        "            ELSE EM.CEP || ' ' || EM.CIDADE || ' ' || EM.UF END COMPLEMENTO_CEDENTE,\n"
        "       TR.CODIGO_BANCO, B.NUMERO_DOCUMENTO_BOLETO,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN BR.LOCAL_PAGAMENTO ELSE "
        "B.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,\n"
        "       CC.NOME NOME_CEDENTE, CC.NOME_BENEFICIARIO, CC.IMPRIME_ENDERECO_CEDENTE, "
        "CC.USO_BANCO_COBRANCA,\n"
        "       CC.IMPRIME_DIGITO_VERIFICADOR, CC.NOSSO_NUMERO_REGRA_PADRAO, CC.ACEITE_COBRANCA, "
        "CC.CODIGO_EMPRESA_BANCO,\n"
        "       CC.IDENTIFICACAO_EMPRESA_COBRANCA, CC.LINHA_DIGITAVEL_RECIB_PAGADOR, CC.UTILIZA_COBREBEMX,\n"
        "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.PREFIXO_BOLETO, CC.QUANTIDADE_RESTA_MSG, "
        "CC.FLAG_MENSAGEM,\n"
        "       CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA "
        "CONTA_CORRENTE_DEFAULT,\n"
        "       CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, CC.ID_TIPO_CONTA TIPO_CONTA, NVL(CC.CIP, '000') "
        "CIP,\n"
        "       CASE WHEN CC.IMPRIME_ENDERECO_CEDENTE = 1 THEN CC.ENDERECO || ',' || CC.NUMERO || ' - ' || "
        "CC.BAIRRO || ' - ' ||\n"
        "                 CC.CIDADE || ' - ' || CC.UF || ' - CEP: ' || CC.CEP\n"
        "            ELSE %5 END ENDERECO_CEDENTE,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CR.IMPRIME_SACADOR_AVALISTA ELSE "
        "CC.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CR.SACADOR_AVALISTA ELSE "
        "CC.SACADOR_AVALISTA END SACADOR_AVALISTA,\n"
        "       NVL(CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CR.CPF_CNPJ_AVALISTA ELSE "
        "CC.CPF_CNPJ_AVALISTA END, EM.CGC) SACADOR_AVALISTA_CNPJ,\n"
        "       CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' AND B.CODIGO_EMPRESA_BANCO IS NOT NULL "
        "THEN B.CODIGO_EMPRESA_BANCO ELSE CC.CODIGO_CEDENTE END CODIGO_CEDENTE,\n"
        "       CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' AND B.CODIGO_EMPRESA_BANCO IS NOT NULL "
        "THEN B.DIGITO_EMPRESA_BANCO ELSE CC.DIGITO_CEDENTE END DIGITO_CEDENTE,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CR.BOLETO_RESPONSABILIDADE ELSE "
        "NVL(CC.BOLETO_RESPONSABILIDADE, 'B') END BOLETO_RESPONSABILIDADE,\n"
        "       CP.CODIGO_CONVENIO_PAGAMENTO,\n"
        "       %6,\n"
        "       CP.CIDADE CIDADE_CEDENTE, CP.CEP CEP_CEDENTE, CP.UF UF_CEDENTE,\n"
        "       %7,\n"
        "       NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA, ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE\n");
    const QString naoEnviar =
        avulso ? QString()
               : QStringLiteral(
                     "\n               AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_BANCO IB\n"
                     "                    WHERE IB.ID_INSTRUCAO_COBRANCA = IC.ID_INSTRUCAO_COBRANCA\n"
                     "                      AND IB.CODIGO_BANCO = TR.CODIGO_BANCO AND IB.NAO_ENVIAR = 1)");
    const QString cnpj = avulso
                             ? QStringLiteral("CL.CGC")
                             : QStringLiteral("REPLACE(REPLACE(REPLACE(CL.CGC, '.', ''), '/', ''), '-', '')");
    const QString cobranca =
        avulso ? QStringLiteral("CL.ENDERECO_COBRANCA IS NOT NULL")
               : QStringLiteral("TRIM(CL.ENDERECO_COBRANCA || CL.NUMERO_COBRANCA) IS NOT NULL");
    const QString representante =
        avulso ? QStringLiteral("TR.CODIGO_REPRESENTANTE") : QStringLiteral("PD.CODIGO_REPRESENTANTE");
    const QString enderecoEmpresa =
        avulso ? QStringLiteral("EM.ENDERECO || ', ' || EM.NUMERO || ' ' || EM.BAIRRO")
               : QStringLiteral(
                     "CASE WHEN EC.ENDERECO IS NOT NULL THEN EC.ENDERECO || ', ' || EC.NUMERO || ' ' || "
                     "EC.BAIRRO\n"
                     "                      ELSE EM.ENDERECO || ', ' || EM.NUMERO || ' ' || EM.BAIRRO END");
    const QString daycoval =
        avulso
            ? QStringLiteral(
                  "(SELECT MIN(PC.CODIGO_OPERACAO) FROM KORVA_FIN.PARAMETROS_COBRANCA PC WHERE "
                  "PC.SEQUENCIAL_CONTA = CC.SEQUENCIAL_CONTA_CORRENTE\n"
                  "           AND PC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA) OPERACAO_DAYCOVAL,\n"
                  "       (SELECT MIN(PC.CODIGO_CEDENTE) FROM KORVA_FIN.PARAMETROS_COBRANCA PC WHERE "
                  "PC.SEQUENCIAL_CONTA = CC.SEQUENCIAL_CONTA_CORRENTE\n"
                  "           AND PC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA) CODIGO_CEDENTE_DAYCOVAL,\n"
                  "       (SELECT MIN(PC.DIGITO_CEDENTE) FROM KORVA_FIN.PARAMETROS_COBRANCA PC WHERE "
                  "PC.SEQUENCIAL_CONTA = CC.SEQUENCIAL_CONTA_CORRENTE\n"
                  "           AND PC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA) DIGITO_CEDENTE_DAYCOVAL")
            : QStringLiteral(
                  "CP.CODIGO_OPERACAO OPERACAO_DAYCOVAL, NVL(CP.CODIGO_CEDENTE, CB.CODIGO_CEDENTE) "
                  "CODIGO_CEDENTE_DAYCOVAL,\n"
                  "       NVL(CP.DIGITO_CEDENTE, CB.DIGITO_CEDENTE) DIGITO_CEDENTE_DAYCOVAL");
    const QString parcela =
        avulso ? QStringLiteral("KORVA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) PARCELA")
               : QStringLiteral(
                     "CASE WHEN TR.CODIGO_BANCO = 756 THEN '001' ELSE "
                     "KORVA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) END PARCELA,\n"
                     "       NVL(CB.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO");
    s = s.arg(naoEnviar, cnpj, cobranca, representante, enderecoEmpresa, daycoval, parcela);
    return s;
}

QString origens(bool avulso) {
    return QStringLiteral(
               "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
               "  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND "
               "E.TIPO = 'CO'\n"
               "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
               "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n") +
           (avulso ? QStringLiteral("  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
                                    "  JOIN (SELECT SEQUENCIAL_TITULO_RECEBER, MIN(SEQUENCIAL_NOTA_SAIDA) "
                                    "SEQUENCIAL_NOTA_SAIDA,\n"
                                    "               MIN(SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO\n"
                                    "          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
                                    "SEQUENCIAL_NOTA_SAIDA IS NOT NULL\n"
                                    "         GROUP BY SEQUENCIAL_TITULO_RECEBER) RL ON "
                                    "RL.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                                    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
                                    "RL.SEQUENCIAL_NOTA_SAIDA\n")
                   : QStringLiteral("  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
                                    "  LEFT JOIN (SELECT SEQUENCIAL_TITULO_RECEBER, "
                                    "MIN(SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA,\n"
                                    "                    MIN(SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO\n"
                                    "               FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER\n"
                                    // With the notes' block on, the linked note is one of the listed notes.
                                    "              WHERE 1 = 1\n"
                                    "/*CRITERIO-01(R) AND SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN "
                                    "WHERE CHAVE = 9) CRITERIO-01(R)*/\n"
                                    "              GROUP BY SEQUENCIAL_TITULO_RECEBER) RL ON "
                                    "RL.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                                    "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
                                    "RL.SEQUENCIAL_NOTA_SAIDA\n")) +
           QStringLiteral(
               "  LEFT JOIN KORVA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NVL(RL.SEQUENCIAL_PEDIDO, "
               "NS.SEQUENCIAL_PEDIDO)\n"
               "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC\n"
               "         ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, "
               "B.SEQUENCIAL_CONTA_CORRENTE)\n"
               "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CP ON CP.SEQUENCIAL_CONTA_CORRENTE = "
               "TR.SEQUENCIAL_CONTA_CORRENTE\n"
               "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CB ON CB.SEQUENCIAL_CONTA_CORRENTE = "
               "B.SEQUENCIAL_CONTA_CORRENTE\n"
               "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = "
               "TR.SEQ_CONTA_CORRESPONDENTE\n"
               "  LEFT JOIN KORVA_FIN.AGENCIA AR ON AR.ID_AGENCIA = CR.ID_AGENCIA\n"
               "  LEFT JOIN KORVA_FIN.BANCO BR ON BR.CODIGO_BANCO = AR.CODIGO_BANCO\n"
               "  LEFT JOIN KORVA_FIS.EMPRESA EC ON EC.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
               "  LEFT JOIN KORVA_FIN.CARTEIRA CA ON CA.ID_CARTEIRA = E.ID_CARTEIRA\n"
               "  LEFT JOIN KORVA_FIN.CEP CE\n"
               "         ON CE.CEP = KORVA.SO_NUMERO(CASE WHEN %1 THEN CL.CEP_COBRANCA ELSE CL.CEP END)\n"
               "  LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE\n"
               " WHERE TR.DATA_BAIXA IS NULL\n"
               "/*CRITERIO-00(I)*/ AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN "
               "WHERE CHAVE = 10) /*CRITERIO-00(F)*/\n"
               "/*CRITERIO-01(R) AND EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RN\n"
               "       WHERE RN.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
               "         AND RN.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = "
               "9)) CRITERIO-01(R)*/\n")
               .arg(avulso ? QStringLiteral("CL.ENDERECO_COBRANCA IS NOT NULL")
                           : QStringLiteral("TRIM(CL.ENDERECO_COBRANCA || CL.NUMERO_COBRANCA) IS NOT NULL"));
}

QString textoBoleto(bool avulso) {
    return QStringLiteral(
               "SELECT /*PRG# 9070*/ T.*, ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,\n"
               "       CASE WHEN NVL(T.DIAS_PROTESTO, 0) > 0 THEN TO_CHAR(T.DATA_VENCIMENTO + "
               "T.DIAS_PROTESTO, 'DD/MM/RRRR') END DATA_PROTESTO,\n"
               "       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(T.DATA_VENCIMENTO, 'YYYY'), 4, 1) "
               "VENCIMENTO_JULIANO,\n"
               "       KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || "
               "T.DIGITO_CEDENTE) CODIGO_CEDENTE_FORMATADO\n"
               "  FROM (\n") +
           colunas(avulso) + origens(avulso) + QStringLiteral("       ) T\n");
}

}  // namespace

QString TF_eDocImpressaoBoleto::SqlBoletoLaser() { return textoBoleto(false); }
QString TF_eDocImpressaoBoleto::SqlBoletoAvulso() { return textoBoleto(true); }

// --- Duplicate report -------------------------------------------------------------------------------

report::Document TF_eDocImpressaoBoleto::DocumentoDuplicata() {
    Q_Duplicata.close();
    Q_Duplicata.open();
    report::Document doc;
    doc.title = QStringLiteral("Duplicata");
    report::FontSpec normal;
    normal.sizePt = 8;
    report::FontSpec forte = normal;
    forte.bold = true;
    report::FontSpec titulo = forte;
    titulo.sizePt = 11;
    auto dinheiro = [](double v) { return db::formatFloat(QStringLiteral(",0.00"), v); };
    auto data = [](const db::Field& f) {
        return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    for (Q_Duplicata.first(); !Q_Duplicata.eof(); Q_Duplicata.next()) {
        report::Page& p = doc.addPage(210, 297);
        auto f = [this](const char* nome) -> db::Field& {
            return Q_Duplicata.fieldByName(QString::fromLatin1(nome));
        };
        for (int via = 0; via < 2; ++via) {
            const double y0 = 8 + via * 144;
            auto texto = [&](double x, double y, double w, const QString& t,
                             const report::FontSpec& fonte = {}, report::Align a = report::Align::Left) {
                report::FontSpec fs = fonte;
                if (fs.sizePt == 10.0) fs.sizePt = 8;
                p.add(report::Item::makeText(QRectF(x, y0 + y, w, 4), t, fs, a));
            };
            p.add(report::Item::makeBox(QRectF(8, y0, 194, 138), 0.3));
            texto(170, 2, 30, via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"), forte,
                  report::Align::Right);
            texto(150, 7, 50, QStringLiteral("Data Emissão: ") + data(f("DATA_EMISSAO")), normal,
                  report::Align::Right);
            if (!f("LOGOTIPO").isNull()) {
                QImage logo;
                logo.loadFromData(f("LOGOTIPO").asBytes());
                if (!logo.isNull()) p.add(report::Item::makeImage(QRectF(10, y0 + 2, 30, 15), logo, false));
            }
            texto(42, 2, 100, f("EMPRESA").asString(), titulo);
            texto(42, 7, 100,
                  f("ENDERECO_EMPRESA").asString() + QStringLiteral(" - ") + f("BAIRRO_EMPRESA").asString());
            texto(42, 11, 110, f("CIDADE_FONE_EMPRESA").asString());
            texto(42, 15, 120, f("CNPJ_INSC_EMPRESA").asString());
            texto(10, 22, 60, QStringLiteral("F A T U R A"), forte);
            texto(10, 26, 30, QStringLiteral("Número: ") + f("NUMERO_FATURA").asString());
            texto(40, 26, 40, QStringLiteral("Valor: ") + dinheiro(f("VALOR_FATURA").asFloat()));
            texto(85, 22, 60, QStringLiteral("D U P L I C A T A"), forte);
            texto(85, 26, 40, QStringLiteral("Número: ") + f("NUMERO_DUPLICATA").asString());
            texto(125, 26, 40, QStringLiteral("Valor: ") + dinheiro(f("VALOR_DUPLICATA").asFloat()));
            texto(165, 22, 35, QStringLiteral("N° Ordem"), forte);
            texto(165, 26, 35, f("NUMERO_DUPLICATA").asString());
            texto(10, 32, 80, QStringLiteral("Vencimento: ") + data(f("DATA_VENCIMENTO")), forte);
            texto(90, 32, 110,
                  QStringLiteral("Desconto de ") + dinheiro(f("DESCONTO").asFloat()) + QStringLiteral("%") +
                      QStringLiteral(" até ") + data(f("DATA_DESCONTO")));
            p.add(report::Item::makeBox(QRectF(150, y0 + 38, 50, 20), 0.2));
            texto(151, 38.5, 48, QStringLiteral("Para uso da Instituição Financeira"));
            texto(10, 38, 30, QStringLiteral("Nome Sacado:"), forte);
            texto(40, 38, 105, f("SACADO").asString());
            texto(10, 42, 30, QStringLiteral("Endereço:"), forte);
            texto(40, 42, 105, f("ENDERECO").asString());
            texto(10, 46, 30, QStringLiteral("Município:"), forte);
            texto(40, 46, 60, f("CIDADE").asString());
            texto(100, 46, 15, QStringLiteral("Estado:"), forte);
            texto(115, 46, 10, f("UF").asString());
            texto(125, 46, 10, QStringLiteral("Cep:"), forte);
            texto(135, 46, 15, f("CEP").asString());
            texto(10, 50, 30, QStringLiteral("Praça Pagto.:"), forte);
            texto(40, 50, 105, f("CIDADE").asString());
            texto(10, 54, 30, QStringLiteral("Insc. CNPJ N°:"), forte);
            texto(40, 54, 45, f("CNPJ").asString());
            texto(85, 54, 25, QStringLiteral("Inscr. Est. N°:"), forte);
            texto(110, 54, 40, f("INSCRICAO_ESTADUAL").asString());
            texto(10, 62, 20, QStringLiteral("VALOR POR"), forte);
            texto(10, 66, 20, QStringLiteral("EXTENSO"), forte);
            report::Item extenso =
                report::Item::makeText(QRectF(32, y0 + 62, 168, 9), f("VALOR_EXTENSO").asString(), normal);
            extenso.wordWrap = true;
            extenso.name = QStringLiteral("VALOR_EXTENSO");
            p.add(extenso);
            report::Item mensagem =
                report::Item::makeText(QRectF(10, y0 + 76, 190, 9), f("MENSAGEM").asString(), normal);
            mensagem.wordWrap = true;
            p.add(mensagem);
            texto(10, 92, 70, QStringLiteral("Em ______/_______/_______"));
            texto(10, 97, 70, QStringLiteral("Data do Aceite"));
            p.add(report::Item::makeLine(QPointF(90, y0 + 96), QPointF(140, y0 + 96)));
            texto(90, 97, 50, QStringLiteral("Assinatura do Sacado"), normal, report::Align::Center);
            p.add(report::Item::makeLine(QPointF(150, y0 + 96), QPointF(200, y0 + 96)));
            texto(150, 97, 50, QStringLiteral("Assinatura do emitente"), normal, report::Align::Center);
            texto(150, 101, 50, f("EMPRESA").asString(), normal, report::Align::Center);
        }
    }
    Q_Duplicata.close();
    return doc;
}

void TF_eDocImpressaoBoleto::ImprimeDuplicata() {
    const report::Document doc = DocumentoDuplicata();
    if (doc.isEmpty()) return;
    VisualizaRelatorio(doc);
}
