#include "notes/invoiced/nota_faturada_detalhe_impressao.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "edoc/control/mensagem_nosso_numero.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "notes/invoiced/nota_faturada_sql.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao = nullptr;

namespace {

// The slip list: one row per bank of the titles and note.
QString notas(const QString& variante) {
    const bool avulsa = variante == "A";
    const bool marchant = variante == "M";
    const QString cliente = marchant ? "NS.CODIGO_CLIENTE" : "T.CODIGO_CLIENTE";
    const QString ligacao = avulsa ? "R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                                   : "R.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO";
    const QString filtro = avulsa ? "NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida" : "NS.SEQUENCIAL_ROMANEIO = :romaneio";
    return QString(
               "SELECT /*PRG# 4493*/ DISTINCT T.CODIGO_BANCO, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.VALOR_TOTAL,\n"
               "       NS.DATA_EMISSAO, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL,\n"
               "       CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA\n"
               "            ELSE C.ENDERECO || ' ' || C.NUMERO END ENDERECO,\n"
               "       NVL(C.CEP_COBRANCA, C.CEP) CEP, CI.DESCRICAO, CI.UF,\n"
               "       DECODE(T.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', '') SITUACAO,\n"
               "       CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA ELSE EC.PERCENTUAL_MORA_DIARIA END\n"
               "         / 100 MORA,\n"
               "       %4 MARCHANT, %5 DISTRIBUIR%6\n"
               "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
               "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON %2\n"
               "       AND NVL(R.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA) = NS.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = %8\n"
               "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = %3\n"
               "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = KORVA.SO_NUMERO(NVL(C.CEP_COBRANCA, C.CEP))\n"
               "  LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE%7\n"
               " WHERE %1 AND EC.TIPO = 'CO' AND T.DATA_BAIXA IS NULL\n"
               " ORDER BY NS.NOTA_SAIDA")
        .arg(filtro, ligacao, cliente,
             avulsa ? "0"
                    : "(SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE RP, KORVA_FIN.TIPO_COMISSAO TC "
                      "WHERE P.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND RP.CODIGO_REPRESENTANTE = "
                      "P.CODIGO_REPRESENTANTE AND RP.ID_ENTIDADE = C.ID_ENTIDADE AND TC.ID_TIPO_COMISSAO = "
                      "RP.ID_TIPO_COMISSAO AND TC.COMPOSICAO = 'R')",
             avulsa ? "'N'" : "NVL(RO.DISTRIBUIR, 'N')", marchant ? ", NS.SEQUENCIAL_CATEGORIA_PEDIDO" : "",
             avulsa ? "" : "\n  LEFT JOIN KORVA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
             // A load's notes are listed by the charging species of their order, a stand-alone note by its
             // titles' species.
             avulsa ? "T.ID_ESPECIE_COBRANCA"
                    : "(SELECT PE.ID_ESPECIE_COBRANCA FROM KORVA_VEN.PEDIDO PE WHERE PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)");
}

const char* kValorIndexado =
    "T.VALOR * CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN 1 ELSE NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :data_base), 1) END";

QString boletoTexto(bool avulsa) {
    return QString(
               "SELECT /*PRG# 4493*/ :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO, T.SEQUENCIAL_TITULO_RECEBER,\n"
               "       T.DATA_EMISSAO, titulo_receber.NUMERO_TITULO, T.NUMERO_TITULO_BANCO,\n"
               "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
               "       %1 VALOR, ROUND((%1) * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO, T.DATA_DESCONTO,\n"
               "       T.MORA_DIARIA, T.CODIGO_EMPRESA, E.CGC CNPJ, E.RAZAO_SOCIAL NOME_EMPRESA, C.RAZAO_SOCIAL,\n"
               "       KORVA.FORMATA_CNPJ(C.CGC) CNPJ_CLIENTE, C.ENDERECO || ', ' || C.NUMERO || ' - ' || C.BAIRRO\n"
               "         ENDERECO_BAIRRO_CLIENTE, 'CEP: ' || NVL(C.CEP_COBRANCA, C.CEP) || ' - ' || C.CIDADE CEP_CIDADE_CLIENTE,\n"
               "       NVL(C.ENDERECO_COBRANCA, C.ENDERECO) ENDERECO, NVL(C.BAIRRO_COBRANCA, C.BAIRRO) BAIRRO,\n"
               "       NVL(C.CEP_COBRANCA, C.CEP) CEP, C.RAZAO_SOCIAL || ', ' || KORVA.FORMATA_CNPJ(C.CGC) NOME_CGC_CLIENTE,\n"
               "       C.CODIGO_CLIENTE || '/' || T.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE, C.UF,\n"
               "       T.CODIGO_REPRESENTANTE, C.CODIGO_CLIENTE, C.CIDADE, EC.VALOR_MINIMO VALOR_MINIMO_BOLETO,\n"
               "       EC.TAXA_ADICIONAL, ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,\n"
               "       CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA ELSE EC.PERCENTUAL_MORA_DIARIA END\n"
               "         / 100 MORA\n"
               "  FROM KORVA_FIN.TITULO_RECEBER titulo_receber, KORVA_FIN.TITULO_RECEBER T,\n"
               "       KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA nota_saida,\n"
               "       KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.CLIENTE C, KORVA_FIS.EMPRESA E\n"
               " WHERE titulo_receber.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND %2\n"
               "   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, nota_saida.SEQUENCIAL_NOTA_SAIDA) = nota_saida.SEQUENCIAL_NOTA_SAIDA\n"
               "   AND EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CO' AND T.DATA_BAIXA IS NULL\n"
               "   AND (:banco = 0 OR EC.CODIGO_BANCO = :banco) AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
               "   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n")
        .arg(kValorIndexado, avulsa ? "R.SEQUENCIAL_NOTA_SAIDA = nota_saida.SEQUENCIAL_NOTA_SAIDA"
                                    : "R.SEQUENCIAL_PEDIDO = nota_saida.SEQUENCIAL_PEDIDO");
}

// The laser slip row (inner select T), to which the caller appends the note filter and the ordering.
QString boletoLaser(bool avulsa) {
    const QString numero =
        avulsa ? "NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(PD.NUMERO_PEDIDO), 'N', TO_CHAR(NS.NOTA_SAIDA), "
                 "TR.NUMERO_TITULO), TR.NUMERO_TITULO)"
               : "DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(PD.NUMERO_PEDIDO), 'N', TO_CHAR(NS.NOTA_SAIDA), "
                 "TR.NUMERO_TITULO)";
    return QString(
               "SELECT /*PRG# 4493*/ T.*, ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,\n"
               "       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(T.DATA_VENCIMENTO, 'YYYY'), 4, 1) VENCIMENTO_JULIANO,\n"
               "       KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE)\n"
               "         CODIGO_CEDENTE_FORMATADO\n"
               "  FROM (SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO_BANCO,\n"
               "               %1 NUMERO_TITULO, NVL(%1, TR.NUMERO_TITULO) NUMERO_DOCUMENTO,\n"
               "               DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)\n"
               "                 DATA_VENCIMENTO,\n"
               "               CASE WHEN :OPCAO_VALOR = 0 THEN TR.VALOR * CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1 THEN 1\n"
               "                    ELSE NVL(KORVA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :DATA_BASE), 1) END END VALOR,\n"
               "               TR.DESCONTO, TR.DATA_DESCONTO, TR.MORA_DIARIA, TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL,\n"
               "               TR.CODIGO_EMPRESA, E.CGC CNPJ, E.RAZAO_SOCIAL NOME_EMPRESA, E.EMAIL_FINANCEIRO,\n"
               "               CL.RAZAO_SOCIAL NOME_CLIENTE, CL.RAZAO_SOCIAL, %2 CNPJ_CLIENTE, CL.TIPO_PESSOA TIPO_INSCRICAO,\n"
               "               CASE WHEN CL.ENDERECO_COBRANCA IS NOT NULL THEN CL.ENDERECO_COBRANCA || ' ' || CL.NUMERO_COBRANCA\n"
               "                    ELSE CL.ENDERECO || ' ' || CL.NUMERO END ENDERECO,\n"
               "               NVL2(CL.ENDERECO_COBRANCA, CL.BAIRRO_COBRANCA, CL.BAIRRO) BAIRRO,\n"
               "               KORVA.SO_NUMERO(NVL2(CL.ENDERECO_COBRANCA, CL.CEP_COBRANCA, CL.CEP)) CEP,\n"
               "               NVL(CI.DESCRICAO, CL.CIDADE) CIDADE, NVL(CI.UF, CL.UF) UF,\n"
               "               CL.CODIGO_CLIENTE || '/' || TR.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,\n"
               "               TR.CODIGO_BANCO,\n"
               "               NVL2(TR.SEQ_CONTA_CORRESPONDENTE, BR.LOCAL_PAGAMENTO, B.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO,\n"
               "               EC.CODIGO_CARTEIRA CARTEIRA, CA.CARTEIRA_IMPRESSAO, CA.ESPECIE_BOLETO,\n"
               "               NVL(CA.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA, CC.NOME NOME_CEDENTE,\n"
               "               CC.IMPRIME_ENDERECO_CEDENTE,\n"
               "               CASE WHEN CC.IMPRIME_ENDERECO_CEDENTE = 1 THEN CC.ENDERECO || ',' || CC.NUMERO || ' - ' ||\n"
               "                    CC.BAIRRO || ' - ' || CC.CIDADE || ' - ' || CC.UF || ' - CEP: ' || CC.CEP\n"
               "                    ELSE %6 END ENDERECO_CEDENTE,\n"
               "               %3 COMPLEMENTO_CEDENTE,\n"
               "               NVL2(TR.SEQ_CONTA_CORRESPONDENTE, CR.IMPRIME_SACADOR_AVALISTA, CC.IMPRIME_SACADOR_AVALISTA)\n"
               "                 IMPRIME_SACADOR_AVALISTA,\n"
               "               NVL2(TR.SEQ_CONTA_CORRESPONDENTE, CR.SACADOR_AVALISTA, CC.SACADOR_AVALISTA) SACADOR_AVALISTA,\n"
               "               CC.USO_BANCO_COBRANCA, CC.IMPRIME_DIGITO_VERIFICADOR, CC.ACEITE_COBRANCA, NVL(CC.CIP, '000') CIP,\n"
               "               CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.CODIGO_EMPRESA_BANCO\n"
               "                    ELSE CC.CODIGO_CEDENTE END CODIGO_CEDENTE,\n"
               "               CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.DIGITO_EMPRESA_BANCO\n"
               "                    ELSE CC.DIGITO_CEDENTE END DIGITO_CEDENTE,\n"
               "               CC.CODIGO_EMPRESA_BANCO, CC.IDENTIFICACAO_EMPRESA_COBRANCA,\n"
               "               CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,\n"
               "               CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, CC.ID_TIPO_CONTA TIPO_CONTA, CC.UTILIZA_COBREBEMX,\n"
               "               EC.MULTA, ROUND(TR.VALOR * NVL(TR.MULTA, 0) / 100, 2) VALOR_MULTA, NS.NOTA_SAIDA,\n"
               "               NS.SEQUENCIAL_NOTA_SAIDA, TR.SEQ_CONTA_CORRESPONDENTE, TR.BANCO_CORRESPONDENTE,\n"
               "               NVL((SELECT SUM(TO_NUMBER(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', '.')))\n"
               "                      FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC\n"
               "                     WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
               "                       AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA\n"
               "                       AND IC.CAMPO_MODIFICACAO = 'A'%5), 0) DESCONTO_ABATIMENTO,\n"
               "               NVL(EC.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO,\n"
               "               NVL(EC.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,\n"
               "               KORVA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) PARCELA, TR.ID_ESPECIE_COBRANCA\n"
               "          FROM KORVA_FIN.TITULO_RECEBER TR\n"
               "          JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
               "          JOIN KORVA_MAT.NOTA_SAIDA NS ON %4\n"
               "          LEFT JOIN KORVA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               "          JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
               "          JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
               "          LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC\n"
               "                 ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)\n"
               "          LEFT JOIN KORVA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE\n"
               "          LEFT JOIN KORVA_FIN.AGENCIA AR ON AR.ID_AGENCIA = CR.ID_AGENCIA\n"
               "          LEFT JOIN KORVA_FIN.BANCO BR ON BR.CODIGO_BANCO = AR.CODIGO_BANCO\n"
               "          JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
               "          LEFT JOIN KORVA_FIS.EMPRESA EC2 ON EC2.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
               "          JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
               "          LEFT JOIN KORVA_FIN.CARTEIRA CA ON CA.ID_CARTEIRA = EC.ID_CARTEIRA\n"
               "          LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = KORVA.SO_NUMERO(NVL2(CL.ENDERECO_COBRANCA, CL.CEP_COBRANCA, CL.CEP))\n"
               "          LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE\n"
               "         WHERE TR.DATA_BAIXA IS NULL AND EC.TIPO = 'CO' AND (:BANCO = 0 OR TR.CODIGO_BANCO = :BANCO)) T\n")
        .arg(numero, avulsa ? "CL.CGC" : "REPLACE(REPLACE(REPLACE(CL.CGC, '.', ''), '/', ''), '-', '')",
             avulsa ? "''" : "NVL(EC2.CEP, E.CEP) || ' ' || NVL(EC2.CIDADE, E.CIDADE) || ' ' || NVL(EC2.UF, E.UF)",
             avulsa ? "NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA"
                    : "NS.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO AND NVL(RT.SEQUENCIAL_NOTA_SAIDA, "
                      "NS.SEQUENCIAL_NOTA_SAIDA) = NS.SEQUENCIAL_NOTA_SAIDA",
             // Stand-alone slips count every rebate instruction; invoiced ones only those with a number.
             avulsa ? "" : " AND IC.TIPO_COMPLEMENTO = 'N'",
             // The sender's address without the account's own: that of the account's company when it has
             // one (invoiced slips), else that of the title's company.
             avulsa ? "E.ENDERECO || ', ' || E.NUMERO || ' ' || E.BAIRRO"
                    : "CASE WHEN EC2.ENDERECO IS NOT NULL THEN EC2.ENDERECO || ', ' || EC2.NUMERO || ' ' || EC2.BAIRRO\n"
                      "                         ELSE E.ENDERECO || ', ' || E.NUMERO || ' ' || E.BAIRRO END");
}

db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

ui::SpeedButton* botao(QWidget* dono, QBoxLayout* linha, const QString& nome, const QString& texto,
                       std::function<void()> acao) {
    auto* b = new ui::SpeedButton(dono, nome, texto);
    linha->addWidget(b);
    b->onClick = [b, acao = std::move(acao)](QObject*) {
        if (b->isEnabled()) acao();
    };
    return b;
}

}  // namespace

namespace {
extern bool escapaHtml;
}

std::function<void(slip::TgbTitulo&)>& TF_Nota_Faturada_Detalhe_Impressao::impressor() {
    static std::function<void(slip::TgbTitulo&)> i;
    return i;
}

QString TF_Nota_Faturada_Detalhe_Impressao::pastaSobBase(QString pasta, const QString& base) {
    pasta.replace('\\', '/');
    if (QFileInfo(pasta).isAbsolute()) {
        const QString dentro = QDir::cleanPath(QDir(base).relativeFilePath(pasta));
        if (!dentro.startsWith("..")) return dentro;
    }
    static const QRegularExpression raiz("^([A-Za-z]:)?/+");
    return QDir::cleanPath(pasta.remove(raiz));
}

QString TF_Nota_Faturada_Detalhe_Impressao::PastaBaseImagens() {
    QSettings s;
    const QString padrao = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/boletos";
    return QDir::cleanPath(s.value("Boletos/PastaImagens", padrao).toString());
}

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(QWidget* owner)
    : TFilter(owner, "F_Nota_Faturada_Detalhe_Impressao") {
    F_Nota_Faturada_Detalhe_Impressao = this;
    setCaption("Detalhe Nota Faturada");
    B_OK->setVisible(false);
    B_OK->setEnabled(false);
    B_Cancela->setVisible(false);
    B_Cancela->setEnabled(false);
    Q_Nota = consulta(notas("F"));
    Q_NotaMarchant = consulta(notas("M"));
    Q_Nota_Avulsa = consulta(notas("A"));
    Q_Nota->afterOpen = [this](db::Query& q) {
        q.fieldByName("VALOR_TOTAL").setDisplayFormat("###,###,##0.00");
        if (DBGrid1) DBGrid1->clearSelectedRows();
    };
    Q_Indice = consulta(
        "SELECT /*PRG# 4493*/ 1 FROM DUAL WHERE (:nota = 'F' AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P,\n"
        "       KORVA_VEN.TABELA_PRECO TP WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
        "       AND TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO AND NVL(TP.CODIGO_INDICE, 1) <> 1))\n"
        "    OR (:nota = 'A' AND EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "       WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND T.SEQUENCIAL_TITULO_RECEBER =\n"
        "       R.SEQUENCIAL_TITULO_RECEBER AND NVL(T.CODIGO_INDICE, 1) <> 1))");
    Q_Impressao_Boleto = new db::Query();
    Q_Impressao_Boleto_Laser = new db::Query();
    Q_AgenciaBoleto = consulta(
        "SELECT A.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, A.DIGITO_AGENCIA DIGITO_AGENCIA_DEFAULT,\n"
        "       C.NUMERO_CONTA CONTA_DEFAULT, C.DIGITO DIGITO_CONTA_DEFAULT, C.PREFIXO_BOLETO PREFIXO_DEFAULT,\n"
        "       AR.CODIGO_AGENCIA CODIGO_AGENCIA_CORRESP, AR.DIGITO_AGENCIA DIGITO_AGENCIA_CORRESP,\n"
        "       CR.NUMERO_CONTA CONTA_CORRESP, CR.DIGITO DIGITO_CONTA_CORRESP, CR.PREFIXO_BOLETO PREFIXO_CORRESP\n"
        "  FROM DUAL\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN KORVA_FIN.AGENCIA A ON A.ID_AGENCIA = C.ID_AGENCIA\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN KORVA_FIN.AGENCIA AR ON AR.ID_AGENCIA = CR.ID_AGENCIA");
    Q_Parametros = consulta(
        "SELECT VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO FROM KORVA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :codigo_empresa");
    Q_DadosCedente = consulta(
        "SELECT RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF FROM KORVA_FIS.EMPRESA\n"
        " WHERE CODIGO_EMPRESA = CASE WHEN (SELECT CALCULO_FATURAMENTO FROM KORVA.CONFIG_KORVA) = 'METODO_E'\n"
        "       THEN DECODE(:EMPRESA, 1, 3, 2, 4, :EMPRESA) ELSE :EMPRESA END");
    Q_ParametrosFinanceiro = consulta(
        "SELECT /*PRG# 4048*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX FROM KORVA_FIN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Observacao_Banco = consulta(
        "SELECT NVL((SELECT C.OBSERVACAO_BOLETO FROM KORVA_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE =\n"
        "       :SEQUENCIAL_CONTA_CORRENTE AND TRIM(REPLACE(REPLACE(C.OBSERVACAO_BOLETO, CHR(13), ''), CHR(10), '')) IS NOT NULL),\n"
        "       (SELECT B.OBSERVACAO_BOLETO FROM KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO)) OBSERVACAO_BOLETO FROM DUAL");
    DS_Nota = new db::DataSource(Q_Nota);
    RDprint = new report::TextPrinter();
    RDprint->TamanhoQteLinhas = 24;
    RDprint->TamanhoQteColunas = 82;
    RDprint->TamanhoQteLPP = report::Lpp::Seis;
    RDprint->FonteTamanhoPadrao = report::Cpp::S12cpp;

    auto* l1 = ui::addRow(Corpo);
    CurrencyEdit1 = ui::labelled(l1, "Banco", new ui::NumericEdit(this, "CurrencyEdit1"));
    CurrencyEdit1->setDisplayFormat("0");
    CurrencyEdit1->onExit = [this](QObject*) { CurrencyEdit1Exit(); };
    CurrencyEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_bancoClick();
        }
    };
    b_banco = botao(this, l1, "b_banco", "...", [this] { b_bancoClick(); });
    b_banco->setHint("Pesquisa Bancos");
    Label5 = new ui::Label(this, "Label5", "<Todos>");
    l1->addWidget(Label5, 1);
    DataBase = ui::labelled(l1, "Data Base", new ui::DateEdit(this, "DataBase"));
    DataBase->setEnabled(false);
    auto* l2 = ui::addRow(Corpo);
    boleto_1 = ui::labelled(l2, "Nro. 1º Boleto", new ui::NumericEdit(this, "boleto_1"));
    boleto_2 = ui::labelled(l2, "Confirme Nro. 1º Boleto", new ui::NumericEdit(this, "boleto_2"));
    for (ui::NumericEdit* e : {boleto_1, boleto_2}) e->setDisplayFormat("0");
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Selecionar Todos");
    CheckBox1->onClick = [this](QObject*) { CheckBox1Click(); };
    l2->addWidget(CheckBox1);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Nota);
    DBGrid1->addColumn("CODIGO_BANCO", "Banco", 50);
    DBGrid1->addColumn("NOTA_SAIDA", "Nota Fiscal", 70);
    DBGrid1->addColumn("DATA_EMISSAO", "Data Emissão", 80);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Total", 90);
    DBGrid1->addColumn("CGC", "CNPJ", 110);
    DBGrid1->addColumn("RAZAO_SOCIAL", "Razão Social", 200);
    DBGrid1->addColumn("SITUACAO", "Situação Título", 80);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    // Every column reads its caption and its values (a CNPJ, a date) whole, and the list opens wide enough to
    // show them all side by side.
    {
        const QFontMetrics fm = DBGrid1->fontMetrics();
        const QMap<QString, QString> amostras{{"DATA_EMISSAO", "00/00/0000"},
                                              {"VALOR_TOTAL", "999.999.999,99"},
                                              {"CGC", "00.000.000/0000-00"}};
        int total = 0;
        for (int i = 0; i < DBGrid1->columnCount(); ++i) {
            const ui::GridColumn& c = DBGrid1->column(i);
            const int largura = std::max({c.width, fm.horizontalAdvance(c.caption) + 2 * fm.averageCharWidth() + 8,
                                          fm.horizontalAdvance(amostras.value(c.fieldName)) + 2 * fm.averageCharWidth()});
            DBGrid1->setColumnWidth(i, largura);
            total += largura;
        }
        DBGrid1->setMinimumWidth(total + 2 * DBGrid1->frameWidth() + DBGrid1->verticalScrollBar()->sizeHint().width());
    }
    Corpo->addWidget(DBGrid1, 1);
    auto* l3 = ui::addRow(Corpo);
    b_imprime = botao(this, l3, "b_imprime", "&Imprimir", [this] { b_imprimeClick(); });
    B_ImpressaoLaser = botao(this, l3, "B_ImpressaoLaser", "Impressão a &Laser", [this] { B_ImpressaoLaserClick(); });
    B_ImpressaoLaser->setVisible(false);
    b_Sair = botao(this, l3, "b_Sair", "&Sair", [this] { closeForm(); });
    l3->addStretch();

    // Creation.
    Empresa = 0;
    sql_impressao_boleto = boletoTexto(F_Nota_Avulsa != nullptr);
    sql_boleto_laser = boletoLaser(false);
    sql_boleto_avulso = boletoLaser(true);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() {
    runDestroy();
    if (F_Nota_Faturada_Detalhe_Impressao == this) F_Nota_Faturada_Detalhe_Impressao = nullptr;
    delete DBGrid1;
    delete DS_Nota;
    delete RDprint;
    for (db::Query* q : {Q_Nota, Q_NotaMarchant, Q_Nota_Avulsa, Q_Indice, Q_Impressao_Boleto, Q_Impressao_Boleto_Laser,
                         Q_AgenciaBoleto, Q_Parametros, Q_DadosCedente, Q_ParametrosFinanceiro, Q_Observacao_Banco})
        delete q;
}

void TF_Nota_Faturada_Detalhe_Impressao::FormShow() {
    db::Connection& c = db::defaultDatabase()->connection();
    Metodo_Faturamento = c.scalar("SELECT /*PRG# 4493*/ calculo_faturamento FROM korva.config_korva").toString();
    Calculo_Mora = ValorConfiguracao("calculo_mora").toString();
    Calculo_Multa = ValorConfiguracao("calculo_multa").toString();
    const double empresa = Empresa != 0 ? Empresa : EmpresaAtual().toDouble();
    const int laser = c.scalar(" SELECT P.IMPRIME_BOLETO_LASER FROM KORVA_FIN.PARAMETROS P\n  WHERE P.CODIGO_EMPRESA = :EMPRESA ",
                               {{"EMPRESA", empresa}})
                          .toInt();
    B_ImpressaoLaser->setVisible(laser == 1);
    b_imprime->setEnabled(laser != 1);
    RamoAtividade = RamoAtividadeEmpresa(empresa);
    if (Q_Nota->active()) {
        Q_Nota->disableControls();
        DBGrid1->selectAll();
        Q_Nota->first();
        Q_Nota->enableControls();
        if (!Q_Nota->isEmpty()) CurrencyEdit1->setValue(Q_Nota->fieldByName("CODIGO_BANCO").asFloat());
    }
    // The bank's name beside the bank put in the box, not "<Todos>" while the slips go to that bank alone.
    CurrencyEdit1Exit();
    if (laser != 0) {
        for (ui::NumericEdit* e : {boleto_1, boleto_2}) {
            e->setEnabled(false);
            e->setColor(Qt::lightGray);
            e->setValue(0);
        }
    } else {
        const QVariant ultimo = c.scalar(
            "select /*PRG# 4493*/ max(sequencial_titulo_receber) sequencial_titulo_receber from korva_fin.titulo_receber\n"
            "where length(numero_titulo_banco) = 11");
        if (!ultimo.isNull() && ultimo.isValid()) {
            const QVariant numero = c.scalar("SELECT NUMERO_TITULO_BANCO + 1 FROM KORVA_FIN.TITULO_RECEBER WHERE "
                                             "SEQUENCIAL_TITULO_RECEBER = :S",
                                             {{"S", ultimo}});
            for (ui::NumericEdit* e : {boleto_1, boleto_2}) {
                e->setEnabled(true);
                e->setColor(Qt::white);
                e->setValue(numero.toDouble());
            }
        }
    }
    CurrencyEdit1->setFocus();
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit() {
    Label5->setCaption(CurrencyEdit1->value() != 0
                           ? BuscaValor("KORVA_FIN.BANCO", "Nome", "Codigo_Banco", "", CurrencyEdit1->value()).toString()
                           : QString("<Todos>"));
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick() {
    CurrencyEdit1->setFocus();
    const QVariant v = notas_faturadas_sql::pesquisa(
        this, "SELECT /*PRG# 4493*/ Codigo_Banco \"Código\", Nome \"Nome\" FROM KORVA_FIN.Banco WHERE nome like :wordsearch", 1);
    if (v.isValid() && !v.isNull()) {
        CurrencyEdit1->setValue(v.toDouble());
        CurrencyEdit1Exit();
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click() {
    if (CheckBox1->isChecked()) DBGrid1->selectAll();
}

void TF_Nota_Faturada_Detalhe_Impressao::reabreNotas() {
    Q_Nota->close();
    Q_Nota->open();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick() {
    clausula_in.clear();
    LimpaClausulaIn(0);
    const double primeiro = boleto_1->value();
    if (primeiro == 0) {
        ui::showMessage("Digite o número do primeiro boleto!", ui::MessageKind::Error);
        throw ui::Abort();
    }
    if (primeiro != boleto_2->value()) {
        ui::showMessage("Número do boleto não confere! Digite novamente!", ui::MessageKind::Warning);
        boleto_1->clear();
        boleto_2->clear();
        boleto_1->setFocus();
        throw ui::Abort();
    }
    const bool planta = RamoAtividade == "FRIG" || RamoAtividade == "SOAP";
    if (planta && db::formatFloat("00000000000", primeiro).size() != 11) {
        ui::showMessage("Número de Boleto inválido!", ui::MessageKind::Error);
        throw ui::Abort();
    }
    QSet<double> bancos;
    for (Q_Nota->first(); !Q_Nota->eof(); Q_Nota->next()) {
        if (DBGrid1->isRowSelected(Q_Nota->recNo() - 1)) {
            const QVariant nota = Q_Nota->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
            bancos.insert(Q_Nota->fieldByName("CODIGO_BANCO").asFloat());
            InsereClausulaIn(0, nota.toDouble());
            if (!planta) {
                if (!clausula_in.isEmpty()) clausula_in += ",";
                clausula_in += QString::number(qint64(nota.toDouble()));
            }
        }
    }
    // The routine is the bank's the user chose, else that of the single bank of the selected rows (the
    // last listed row's bank could belong to notes not printed).
    if (CurrencyEdit1->value() != 0) {
        banco = CurrencyEdit1->value();
    } else if (bancos.isEmpty()) {
        ui::showMessage("Selecione alguma Nota para poder imprimir o boleto!!!", ui::MessageKind::Warning,
                        ".:: Advertência ::.");
        throw ui::Abort();
    } else if (bancos.size() > 1) {
        ui::showMessage("Selecione notas de um só banco!", ui::MessageKind::Warning, ".:: Advertência ::.");
        throw ui::Abort();
    } else {
        banco = *bancos.begin();
    }
    // The statement takes the notes from id list key 0 for every branch: no list text enters it.
    Q_Impressao_Boleto->close();
    Q_Impressao_Boleto->setSql(sql_impressao_boleto +
                               "and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN "
                               "WHERE CHAVE = 0) order by titulo_receber.numero_titulo ");
    Q_Impressao_Boleto->paramByName("numero_primeiro_boleto").setValue(primeiro);
    Q_Impressao_Boleto->paramByName("banco").setValue(CurrencyEdit1->value());
    Q_Impressao_Boleto->paramByName("data_base").setValue(DataBase->isEmpty() ? QVariant() : QVariant(DataBase->date()));
    const QString nome =
        db::defaultDatabase()
            ->connection()
            .scalar("select    PROCEDURE_IMPRIME_BOLETO from    KORVA_FIN.BANCO where    CODIGO_BANCO = :CODIGO_BANCO",
                    {{"CODIGO_BANCO", banco}})
            .toString()
            .trimmed();
    void* rotina = nome.isEmpty() ? nullptr : RotinaExportadaModulo(nome);
    if (!rotina) {
        ui::showMessage("Não foi possível executar a impressão de boletos do banco", ui::MessageKind::Warning,
                        "Erro na impressão");
    } else {
        db::Query* consultaBoleto = Q_Impressao_Boleto;
        report::TextPrinter* impressora = RDprint;
        reinterpret_cast<RotinaImpressaoBoleto>(rotina)(&consultaBoleto, &impressora);
    }
    reabreNotas();
}

void TF_Nota_Faturada_Detalhe_Impressao::GeraNossoNumero(const QVariant& titulo) {
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) base->startTransaction();
    try {
        db::Query bloco;
        bloco.setSql("begin\n  korva_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);\nend;");
        bloco.paramByName("p_sequencial_titulo_receber").setValue(titulo);
        bloco.execSQL();
        if (base->inTransaction()) base->commit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        throw;
    }
    NumeroBoletoTitulo =
        BuscaValor("KORVA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO", "SEQUENCIAL_TITULO_RECEBER", "", titulo).toString();
}

QString TF_Nota_Faturada_Detalhe_Impressao::MensagemFaixa(double N, double F, double resta, int flag, const QString& tipo,
                                                           const QString& conta, const QString& nomeBanco) {
    QString inicio;
    if (N + 1 >= F)
        inicio = "A faixa de nosso-número " + (tipo == "B" ? QString("acabou!") : "da conta corrente " + conta + " acabou!");
    else if (N + resta >= F && flag == 1)
        inicio = "A faixa de nosso-número atual " +
                 (tipo == "B" ? QString("está acabando!!") : "da conta corrente " + conta + " está acabando!!");
    else
        return {};
    return inicio + "\nNosso-Número: \n Atual  -> " + db::floatToStr(N + 1) + "\n Limite -> " + db::floatToStr(F) +
           "\n\nEntre em contato com o Banco " + nomeBanco + ", para obter uma nova faixa.";
}

bool TF_Nota_Faturada_Detalhe_Impressao::AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente) {
    try {
        const db::ResultSet r = db::defaultDatabase()->connection().select(
            "SELECT /*PRG# 4493*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\n"
            "       NVL(CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.NUMERO_BOLETO ELSE C.NUMERO_BOLETO END, 0)\n"
            "         NUMERO_BOLETO, B.NOME NOME_BANCO, C.NUMERO_CONTA || '-' || C.DIGITO || '(' || C.NOME || ')' NOME_CONTA,\n"
            "       C.NOSSO_NUMERO_INI, C.NOSSO_NUMERO_FIM, C.FLAG_MENSAGEM, C.QUANTIDADE_RESTA_MSG\n"
            "  FROM KORVA_FIN.BANCO B, KORVA_FIN.AGENCIA A, KORVA_FIN.CONTA_CORRENTE C\n"
            " WHERE B.CODIGO_BANCO = :CODIGO_BANCO AND A.CODIGO_BANCO = B.CODIGO_BANCO AND C.ID_AGENCIA = A.ID_AGENCIA\n"
            "   AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA",
            {{"CODIGO_BANCO", CodigoBanco}, {"SEQ_NUMERO_CONTA", SeqContaCorrente}});
        if (r.rows.isEmpty() || r.rows[0][5].isNull()) return false;
        const auto& l = r.rows[0];
        const QString mensagem = MensagemFaixa(l[1].toDouble(), l[5].toDouble(), l[7].toDouble(), l[6].toInt(),
                                               l[0].toString(), l[3].toString(), l[2].toString());
        if (mensagem.isEmpty()) return false;
        TF_MensagemNossoNumero janela(nullptr);
        janela.lblMensagem->setText(mensagem);
        janela.SeqNumeroConta = SeqContaCorrente;
        janela.showModal();
        return true;
    } catch (...) {
        return false;
    }
}

void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick() {
    if (CurrencyEdit1->value() == 0) {
        ui::showMessage("Não é possível imprimir os boletos para o banco 000!!!", ui::MessageKind::Custom);
        throw ui::Abort();
    }
    if (DBGrid1->selectedRows().isEmpty()) {
        ui::showMessage("Selecione alguma Nota para poder imprimir o boleto!!!", ui::MessageKind::Warning,
                        ".:: Advertência ::.");
        throw ui::Abort();
    }
    const bool planta = RamoAtividade == "FRIG" || RamoAtividade == "SOAP";
    clausula_in.clear();
    LimpaClausulaIn(0);
    QList<double> selecionadas;
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        Q_Nota->gotoBookmark(b);
        const QVariant nota = Q_Nota->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        selecionadas << nota.toDouble();
        InsereClausulaIn(0, nota.toDouble());
        if (!planta) {
            if (!clausula_in.isEmpty()) clausula_in += ",";
            clausula_in += QString::number(qint64(nota.toDouble()));
        }
    }
    db::Query& q = *Q_Impressao_Boleto_Laser;
    q.close();
    // The selected notes travel in id list key 0 for every branch: no text of the list enters the statement.
    q.setSql((F_Nota_Avulsa ? sql_boleto_avulso : sql_boleto_laser) +
             " WHERE t.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) " +
             " ORDER BY t.nota_saida ");
    q.paramByName("banco").setValue(CurrencyEdit1->value());
    q.paramByName("data_base").setValue(DataBase->isEmpty() ? QVariant(db::serverToday()) : QVariant(DataBase->date()));
    q.paramByName("OPCAO_VALOR").setValue(0);
    q.open();
    if (q.isEmpty()) {
        ui::showMessage("Não há boletos a serem impressos para este banco!", ui::MessageKind::Error);
        throw ui::Abort();
    }
    if (q.fieldByName("CONTA_CORRENTE_DEFAULT").isNull()) {
        ui::showMessage("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
                        ui::MessageKind::Error);
        throw ui::Abort();
    }
    Q_ParametrosFinanceiro->close();
    Q_ParametrosFinanceiro->paramByName("CODIGO_EMPRESA").setValue(q.fieldByName("CODIGO_EMPRESA").value());
    Q_ParametrosFinanceiro->open();
    // Every note of the run is checked; a note whose slips may not be printed yet is left out.
    QList<double> permitidas;
    for (double nota : selecionadas)
        if (NotaPermiteBoleto(nota)) permitidas << nota;
    loteBoletos_ = {};
    try {
        imprimeLaser(permitidas);
    } catch (...) {
        // The slips laid out before the failure are printed; their our-numbers are already given.
        imprimeLote();
        throw;
    }
    imprimeLote();
    reabreNotas();
}

void TF_Nota_Faturada_Detalhe_Impressao::imprimeLote() {
    report::Document lote = std::move(loteBoletos_);
    loteBoletos_ = {};
    slip::ImprimeBoletos(std::move(lote));
}

void TF_Nota_Faturada_Detalhe_Impressao::imprimeLaser(const QList<double>& permitidas) {
    db::Query& q = *Q_Impressao_Boleto_Laser;
    for (q.first(); !q.eof(); q.next()) {
        if (!permitidas.contains(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat())) continue;
        Codigo_Banco = q.fieldByName("CODIGO_BANCO").asFloat();
        Banco_Correspondente =
            q.fieldByName("BANCO_CORRESPONDENTE").asString().isEmpty() ? QVariant() : q.fieldByName("BANCO_CORRESPONDENTE").value();
        Q_AgenciaBoleto->close();
        Q_AgenciaBoleto->paramByName("SEQUENCIAL_CONTA_CORRENTE").setValue(q.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value());
        Q_AgenciaBoleto->paramByName("SEQ_CONTA_CORRESPONDENTE").setValue(q.fieldByName("SEQ_CONTA_CORRESPONDENTE").value());
        Q_AgenciaBoleto->open();
        Q_Parametros->close();
        Q_Parametros->paramByName("codigo_empresa").setValue(q.fieldByName("CODIGO_EMPRESA").value());
        Q_Parametros->open();
        Q_DadosCedente->close();
        Q_DadosCedente->paramByName("EMPRESA").setValue(q.fieldByName("EMPRESA_LOCAL").value());
        Q_DadosCedente->open();
        GeraNossoNumero(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
        if (Banco_Correspondente.isNull()) {
            banco_NN = Codigo_Banco;
            sequencial_conta = q.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").asFloat();
        } else {
            banco_NN = Banco_Correspondente.toDouble();
            sequencial_conta = q.fieldByName("SEQ_CONTA_CORRESPONDENTE").asFloat();
        }
        AcabouFaixaNN(banco_NN, sequencial_conta);
        if (q.fieldByName("UTILIZA_COBREBEMX").asInteger() == 1) {
            if (Codigo_Banco == 104) NumeroBoletoTitulo = NumeroBoletoTitulo.mid(1);
            ImprimeBoletoCobreBemX();
        } else {
            PreencheBoleto();
        }
    }
}

QString TF_Nota_Faturada_Detalhe_Impressao::observacao(double bancoObs) {
    Q_Observacao_Banco->close();
    Q_Observacao_Banco->paramByName("BANCO").setValue(bancoObs);
    Q_Observacao_Banco->paramByName("SEQUENCIAL_CONTA_CORRENTE").setValue(sequencial_conta);
    Q_Observacao_Banco->open();
    if (Q_Observacao_Banco->fieldByName("OBSERVACAO_BOLETO").isNull()) return QString();
    db::Query& q = *Q_Impressao_Boleto_Laser;
    const double titulo = q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
    QString t = Q_Observacao_Banco->fieldByName("OBSERVACAO_BOLETO").asString();
    t = SubstituiNumeroNota(t, titulo);
    t = SubstituiNumeroPedido(t, titulo);
    t = SubstituiCodigoClienteAgente(t, titulo);
    t = SubstituiValorAbatimento(t, q.fieldByName("DESCONTO_ABATIMENTO").asFloat());
    t = SubstituiValorMulta(t, q.fieldByName("VALOR_MULTA").asFloat());
    return t;
}

QStringList TF_Nota_Faturada_Detalhe_Impressao::Instrucoes(bool& comObservacao) {
    db::Query& q = *Q_Impressao_Boleto_Laser;
    slip::TgbTitulo& t = gbBoleto;
    QStringList l;
    const bool correspondente320 = Banco_Correspondente.toString() == "320";
    const QString obs = observacao(correspondente320 ? 320 : Codigo_Banco);
    comObservacao = !Q_Observacao_Banco->fieldByName("OBSERVACAO_BOLETO").isNull();
    if (comObservacao) {
        if (!correspondente320) l << "  ";
        l << obs;
    }
    const QString especie = q.fieldByName("ESPECIE_BOLETO").asString().trimmed();
    if (especie == "DM") t.EspecieDocumento = slip::edDuplicataMercantil;
    else if (especie == "DMI") t.EspecieDocumento = slip::edDuplicataMercantialIndicacao;
    const double valor = q.fieldByName("VALOR").asFloat();
    if (Metodo_Faturamento == "METODO_B" && q.fieldByName("EMPRESA_LOCAL").asInteger() == 1) {
        l << "  "
          << (valor > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO" : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO")
          << "  " << "C.N.P.J./CEDENTE - " + Q_DadosCedente->fieldByName("CGC").asString() << "  ";
        if (!comObservacao) l << "  " << "  ";
        l << "(" + q.fieldByName("CODIGO_CLIENTE_REPRESENTANTE").asString() + ") (NF: " + q.fieldByName("NOTA_SAIDA").asString() +
                 ")";
    } else if (Metodo_Faturamento == "METODO_E" && !comObservacao) {
        const QString multa = "Apos o vencimento cobrar " + q.fieldByName("MULTA").asString() + "%";
        if (Codigo_Banco == 453) {
            t.EspecieDocumento = slip::edFatura;
            l << multa << "Sujeito a protesto apos 05 dias do vencimento";
        } else if (!correspondente320) {
            t.EspecieDocumento = slip::edFatura;
            l << multa << "Sujeito a protesto apos 03 dias do vencimento" << "***Ordem de pagamento nao quita o boleto***";
        }
    } else if (Metodo_Faturamento == "METODO_H" && Codigo_Banco == 107) {
        t.EspecieDocumento = slip::edFatura;
        l << "Após o vencimento cobrar R$" + db::formatFloat(",0.00", q.fieldByName("MULTA").asFloat() * valor) +
                 " diários, referentes a mora."
          << "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.";
    }
    return l;
}

void TF_Nota_Faturada_Detalhe_Impressao::PreencheBoleto() {
    db::Query& q = *Q_Impressao_Boleto_Laser;
    auto f = [&q](const char* c) -> db::Field& { return q.fieldByName(c); };
    slip::TgbTitulo& t = gbBoleto;
    // Each slip starts from the component's initial values: nothing of the previous title carries over.
    t.reiniciar();
    slip::TContaBancaria& conta = t.Cedente.ContaBancaria;
    const int bancoNum = int(Codigo_Banco);
    // 1-2.
    t.LocalPagamento = !f("LOCAL_PAGAMENTO").isNull() ? f("LOCAL_PAGAMENTO").asString()
                       : bancoNum == 341                ? QString("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                                        : f("CIDADE").asString();
    t.DataVencimento = f("DATA_VENCIMENTO").asDateTime().date();
    t.DataJuliana = f("VENCIMENTO_JULIANO").asString();
    t.Parcela = f("PARCELA").asString();
    t.TipoIdentificadorBoleto = int(f("TIPO_IDENTIFICADOR_BOLETO").asInteger());
    t.CobrancaRegistrada = int(f("COBRANCA_REGISTRADA").asInteger());
    // 3-5.
    conta.Banco.Codigo = (bancoNum == 107 || bancoNum == 741) ? QString("237") : f("CODIGO_BANCO").asString();
    t.Cedente.Nome = !f("NOME_CEDENTE").asString().isEmpty() ? f("NOME_CEDENTE").asString()
                                                             : Q_DadosCedente->fieldByName("CEDENTE").asString();
    if (f("IMPRIME_ENDERECO_CEDENTE").asInteger() == 1) t.Cedente.EnderecoCedente = f("ENDERECO_CEDENTE").asString();
    t.Cedente.CodigoCedente = db::formatFloat("000000000", f("CODIGO_CEDENTE").asFloat());
    t.Cedente.DigitoCodigoCedente = f("DIGITO_CEDENTE").asString();
    t.Cedente.IdentificacaoEmpresa = f("IDENTIFICACAO_EMPRESA_COBRANCA").asString();
    t.Cedente.CodigoConvenio = f("CODIGO_EMPRESA_BANCO").asString();
    conta.NumeroConta = f("CONTA_CORRENTE_DEFAULT").asString();
    conta.DigitoConta = f("DIGITO_CONTA_CORRENTE_DEFAULT").asString();
    conta.TipoConta = f("TIPO_CONTA").asString();
    conta.BancoCorrespondente = Banco_Correspondente.isNull() ? QString() : Banco_Correspondente.toString();
    conta.UsoBanco = f("USO_BANCO_COBRANCA").asString();
    conta.ImprimirDigitoBoleto = int(f("IMPRIME_DIGITO_VERIFICADOR").asInteger());
    conta.CIP = f("CIP").asString();
    // 6-9.
    t.AceiteDocumento = f("ACEITE_COBRANCA").asString() == "S" ? slip::adSim : slip::adNao;
    const QString ident = f("IDENTIFICACAO_EMPRESA_COBRANCA").asString();
    if (bancoNum == 453) {
        t.Cedente.TipoContrato = ident.mid(4, 2);
        t.Cedente.NumeroContrato = ident.mid(6, 7);
        t.Cedente.DigitoContrato = ident.mid(13, 1);
    }
    if (conta.BancoCorrespondente == "320") {
        t.Cedente.RazaoSocial = Q_DadosCedente->fieldByName("CEDENTE").asString();
        t.Cedente.NumeroCPFCGC = SomenteNumerosCNPJ(Q_DadosCedente->fieldByName("CGC").asString());
        t.Cedente.Endereco.Rua = Q_DadosCedente->fieldByName("ENDERECO").asString();
        t.Cedente.Endereco.CEP = Q_DadosCedente->fieldByName("CEP").asString().left(8);
        t.Cedente.Endereco.Bairro = Q_DadosCedente->fieldByName("BAIRRO").asString();
        t.Cedente.Endereco.Cidade = Q_DadosCedente->fieldByName("CIDADE").asString();
        t.Cedente.Endereco.Estado = Q_DadosCedente->fieldByName("UF").asString().left(2);
    }
    if (conta.Banco.Codigo == "399" && f("COBRANCA_REGISTRADA").asInteger() == 0) {
        t.Cedente.Endereco.Rua = f("ENDERECO_CEDENTE").asString();
        t.Cedente.Endereco.Complemento = f("COMPLEMENTO_CEDENTE").asString();
    }
    // 10-11.
    conta.CodigoAgencia = Q_AgenciaBoleto->fieldByName("CODIGO_AGENCIA_DEFAULT").asString();
    conta.DigitoAgencia = Q_AgenciaBoleto->fieldByName("DIGITO_AGENCIA_DEFAULT").asString();
    conta.CodigoAgenciaCorrespondente = Q_AgenciaBoleto->fieldByName("CODIGO_AGENCIA_CORRESP").asString();
    conta.DigitoAgenciaCorrespondente = Q_AgenciaBoleto->fieldByName("DIGITO_AGENCIA_CORRESP").asString();
    conta.NumeroContaCorrespondente = Q_AgenciaBoleto->fieldByName("CONTA_CORRESP").asString();
    conta.DigitoContaCorrespondente = Q_AgenciaBoleto->fieldByName("DIGITO_CONTA_CORRESP").asString();
    Q_AgenciaBoleto->close();
    t.DataDocumento = f("DATA_EMISSAO").asDateTime().date();
    t.NumeroDocumento = f("NUMERO_TITULO").asString();
    t.DataProcessamento = db::serverNow();
    t.NossoNumero = NumeroBoletoTitulo;
    // 12.
    t.Carteira = carteiraDaLinha();
    // 13-14.
    const double valor = f("VALOR").asFloat();
    t.ValorDocumento = slip::paraCurrency(valor);
    if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
        t.ValorAbatimento = slip::paraCurrency(f("VALOR_DESCONTO").asFloat());
        if (Metodo_Faturamento == "METODO_E") t.DataAbatimento = f("DATA_DESCONTO").asDateTime().date();
    } else {
        t.DataDesconto = f("DATA_DESCONTO").asDateTime().date();
        t.ValorDesconto = slip::paraCurrency(f("VALOR_DESCONTO").asFloat());
    }
    t.ValorMoraJuros = slip::paraCurrency(Calculo_Mora == "METODO_C" ? valor * f("MORA_DIARIA").asFloat() / 100
                                                                     : f("MORA_DIARIA").asFloat());
    // 15.
    t.Instrucoes.clear();
    bool comObservacao = false;
    t.Instrucoes = Instrucoes(comObservacao);
    // 16-18.
    t.Sacado.Nome = f("NOME_CLIENTE").asString();
    t.Sacado.NumeroCPFCGC = SomenteNumerosCNPJ(f("CNPJ_CLIENTE").asString());
    t.Sacado.TipoInscricao = f("TIPO_INSCRICAO").asString() == "F" ? slip::tiPessoaFisica : slip::tiPessoaJuridica;
    t.Sacado.Endereco.Rua = f("ENDERECO").asString();
    t.Sacado.Endereco.CEP = f("CEP").asString().left(8);
    t.Sacado.Endereco.Bairro = f("BAIRRO").asString();
    t.Sacado.Endereco.Cidade = f("CIDADE").asString();
    t.Sacado.Endereco.Estado = f("UF").asString().left(2);
    t.DescontoAbatimento = Q_Parametros->fieldByName("DESCONTO_ABATIMENTO_BOLETO").asInteger() == 1
                               ? slip::paraCurrency(f("DESCONTO_ABATIMENTO").asFloat())
                               : 0;
    if (!Banco_Correspondente.isNull() || f("IMPRIME_SACADOR_AVALISTA").asInteger() == 1) {
        t.SacadoAvalista.Nome = f("SACADOR_AVALISTA").asString();
        t.SacadoAvalista.NumeroCPFCGC = SomenteNumerosCNPJ(f("CNPJ").asString());
    }
    // 19-20.
    Q_ParametrosFinanceiro->close();
    Q_ParametrosFinanceiro->paramByName("CODIGO_EMPRESA").setValue(f("CODIGO_EMPRESA").value());
    Q_ParametrosFinanceiro->open();
    if (!Q_ParametrosFinanceiro->isEmpty())
        t.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro->fieldByName("IMPRIME_COMPROVANTE_ENTREGA").asInteger() == 1 ? slip::aSim : slip::aNao;
    if (impressor())
        impressor()(t);
    else
        loteBoletos_.append(t.Documento());
}

QString TF_Nota_Faturada_Detalhe_Impressao::carteiraDaLinha() {
    db::Query& q = *Q_Impressao_Boleto_Laser;
    auto f = [&q](const char* n) -> db::Field& { return q.fieldByName(n); };
    const int bancoNum = int(Codigo_Banco);
    const int registrada = int(f("COBRANCA_REGISTRADA").asInteger());
    const int tipoCarteira = int(f("TIPO_COBRANCA_CARTEIRA").asInteger());
    if (!f("CARTEIRA_IMPRESSAO").isNull())
        return bancoNum == 741                                             ? QString("19")
               : bancoNum == 399 && registrada == 1 && tipoCarteira == 0 ? QString("CSB")
               : bancoNum == 399 && registrada == 0 && tipoCarteira == 0 ? QString("CNR")
                                                                         : f("CARTEIRA_IMPRESSAO").asString();
    return bancoNum == 453                                      ? QString("CS-46")
           : bancoNum == 422 && Metodo_Faturamento == "METODO_H" ? QString("02")
           : bancoNum == 399                                    ? QString(registrada == 1 ? "CSB" : "CNR")
           : bancoNum == 741                                    ? QString("19")
                                                                : f("CARTEIRA").asString();
}

QString TF_Nota_Faturada_Detalhe_Impressao::HTMLBoletoBanco(double bancoHtml) {
    const QVariant v = db::defaultDatabase()->connection().scalar(
        "SELECT HTML_BOLETO_COBREBEMX FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", bancoHtml}});
    return v.isNull() ? QString() : v.toString();
}

void TF_Nota_Faturada_Detalhe_Impressao::ImprimeBoletoCobreBemX() {
    CobreBemX = std::make_unique<slip::ComponenteCobreBemX>("CobreBemX.ContaCorrente");
    // The account's bank and portfolio, which the component keeps in its own account file.
    CobreBemX->banco = QString::number(qint64(Codigo_Banco));
    CobreBemX->carteira = carteiraDaLinha();
    ConfiguraContaCobreBemX();
    AdicionaDocumentoCobreBemX();
    CobreBemX->call("ImprimeBoletosSemPreview");
}

void TF_Nota_Faturada_Detalhe_Impressao::ConfiguraContaCobreBemX() {
    db::Query& q = *Q_Impressao_Boleto_Laser;
    slip::ComponenteCobreBemX& c = *CobreBemX;
    if (Q_ParametrosFinanceiro->isEmpty() || Q_ParametrosFinanceiro->fieldByName("CAMINHO_IMAGENS_COBREBEMX").isNull()) {
        ui::showMessage("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ", ui::MessageKind::Error);
        throw ui::Abort();
    }
    Q_AgenciaBoleto->close();
    Q_AgenciaBoleto->paramByName("SEQUENCIAL_CONTA_CORRENTE").setValue(q.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value());
    Q_AgenciaBoleto->paramByName("SEQ_CONTA_CORRESPONDENTE").setValue(q.fieldByName("SEQ_CONTA_CORRESPONDENTE").value());
    Q_AgenciaBoleto->open();
    QString agencia = Q_AgenciaBoleto->fieldByName("CODIGO_AGENCIA_DEFAULT").asString();
    const QString digito = Q_AgenciaBoleto->fieldByName("DIGITO_AGENCIA_DEFAULT").asString();
    if (!digito.trimmed().isEmpty()) agencia += "-" + digito;
    c.put("CodigoAgencia", agencia);
    c.put("NumeroContaCorrente",
          q.fieldByName("CONTA_CORRENTE_DEFAULT").asString() + "-" + q.fieldByName("DIGITO_CONTA_CORRENTE_DEFAULT").asString());
    c.put("CodigoCedente", q.fieldByName("CODIGO_CEDENTE_FORMATADO").asString().trimmed());
    c.put("InicioNossoNumero", "1");
    c.put("FimNossoNumero", "4");
    c.put("ProximoNossoNumero", "2");
    // No mail leaves this window: the component gets the loopback server and no credentials.
    const QString email = "PadroesBoleto.PadroesBoletoEmail.";
    QSettings s;
    c.put(email + "SMTP.Servidor", "127.0.0.1");
    c.put(email + "SMTP.Porta", 25);
    c.put(email + "URLImagensCodigoBarras", s.value("Boletos/URLImagensCodigoBarras", "http://127.0.0.1/imagens/").toString());
    c.put(email + "URLLogotipo", s.value("Boletos/URLLogotipo", "http://127.0.0.1/imagens/BannerCBX.gif").toString());
    c.put(email + "PadroesEmail.Assunto", "Boleto de Cobrança");
    c.put(email + "PadroesEmail.FormaEnvio", 0);
    c.put(email + "PadroesEmail.EmailFrom.Endereco", q.fieldByName("EMAIL_FINANCEIRO").asString());
    c.put(email + "PadroesEmail.EmailFrom.Nome", q.fieldByName("NOME_EMPRESA").asString());
    // The image folder is taken under the configured base: a stored path cannot lead elsewhere. A path
    // already under the base stays as it is; any other stored path, absolute ones (and another system's,
    // with a drive) among them, is read from the base on; only one that climbs out of it is refused.
    const QString base = PastaBaseImagens();
    const QString relativo = pastaSobBase(Q_ParametrosFinanceiro->fieldByName("CAMINHO_IMAGENS_COBREBEMX").asString(), base);
    if (relativo.startsWith("..")) {
        ui::showMessage("A pasta de imagens dos boletos deve estar em " + base + "!", ui::MessageKind::Error);
        throw ui::Abort();
    }
    QString caminho = QDir::cleanPath(base + "/" + relativo) + "/";
    CaminhoExe = caminho;
    const QString impresso = "PadroesBoleto.PadroesBoletoImpresso.";
    c.put(impresso + "CaminhoImagensCodigoBarras", caminho);
    CaminhoExe = caminho + "BannerCBX.gif";
    c.put(impresso + "ArquivoLogotipo", CaminhoExe);
    c.put(impresso + "MargemSuperior", 3);
}

void TF_Nota_Faturada_Detalhe_Impressao::AdicionaDocumentoCobreBemX() {
    db::Query& q = *Q_Impressao_Boleto_Laser;
    auto f = [&q](const char* n) -> db::Field& { return q.fieldByName(n); };
    slip::ComponenteCobreBemX& c = *CobreBemX;
    c.call("DocumentosCobranca.Clear");
    const QString html = HTMLBoletoBanco(f("CODIGO_BANCO").asFloat());
    const QString impresso = "PadroesBoleto.PadroesBoletoImpresso.";
    if (!html.isEmpty()) {
        c.put(impresso + "LayoutBoleto", "PadraoReciboPersonalizado");
        c.put(impresso + "HTMLReciboPersonalizado", html);
    } else {
        c.put(impresso + "LayoutBoleto", "CarnetReciboTopo");
    }
    c.call("DocumentosCobranca.Add");
    const QString d = "DocumentosCobranca[0].";
    const QString hoje = db::serverToday().toString("dd/MM/yyyy");
    c.put(d + "NumeroDocumento", f("NUMERO_DOCUMENTO").asString());
    c.put(d + "NomeSacado", f("NOME_CLIENTE").asString());
    c.put(d + (f("TIPO_INSCRICAO").asString() != "F" ? "CNPJSacado" : "CPFSacado"), f("CNPJ_CLIENTE").asString());
    c.put(d + "EnderecoSacado", f("ENDERECO").asString());
    c.put(d + "BairroSacado", f("BAIRRO").asString());
    c.put(d + "CidadeSacado", f("CIDADE").asString());
    c.put(d + "EstadoSacado", f("UF").asString());
    c.put(d + "CepSacado", f("CEP").asString());
    c.put(d + "DataDocumento", hoje);
    if (!f("DATA_VENCIMENTO").isNull()) c.put(d + "DataVencimento", f("DATA_VENCIMENTO").asDateTime().date().toString("dd/MM/yyyy"));
    c.put(d + "DataProcessamento", hoje);
    c.put(d + "ValorDocumento", f("VALOR").asFloat());
    c.put(d + (Calculo_Mora == "METODO_C" ? "PercentualJurosDiaAtraso" : "ValorJurosDiaAtraso"), f("MORA_DIARIA").asFloat());
    c.put(d + (Calculo_Multa == "METODO_A" ? "PercentualMultaAtraso" : "valorMultaAtraso"), f("MULTA").asFloat());
    c.put(d + "ValorDesconto", Q_Parametros->fieldByName("DESCONTO_ABATIMENTO_BOLETO").asInteger() == 1
                                   ? f("DESCONTO_ABATIMENTO").asFloat()
                                   : 0.0);
    c.put(d + "ValorOutrosAcrescimos", 0);
    c.put(d + "PadroesBoleto.Demonstrativo", QString());
    const double bancoObs = Banco_Correspondente.isNull() ? Codigo_Banco : Banco_Correspondente.toDouble();
    escapaHtml = true;
    const QString instrucoes = observacao(bancoObs);
    escapaHtml = false;
    c.put(d + "PadroesBoleto.InstrucoesCaixa", instrucoes);
    c.call(d + "EnderecosEmailSacado.Add");
    c.put(d + "EnderecosEmailSacado[0].Nome", f("NOME_CLIENTE").asString());
    c.put(d + "EnderecosEmailSacado[0].Endereco", QString());
    c.put(d + "ControleProcessamentoDocumento.Imprime", 0);
    c.put(d + "ControleProcessamentoDocumento.EnviaEmail", 0);
    c.put(d + "ControleProcessamentoDocumento.GravaRemessa", 0);
    c.put(d + "NossoNumero", NumeroBoletoTitulo);
    const int mascara = c.get("MascaraNossoNumero").toInt();
    if (!NumeroBoletoTitulo.isEmpty() && NumeroBoletoTitulo.size() < mascara + 1) c.put(d + "CalculaDacNossoNumero", true);
    bool numero = false;
    const qint64 valorNN = NumeroBoletoTitulo.toLongLong(&numero);
    if (NumeroBoletoTitulo.isEmpty() || (numero && valorNN == 0)) {
        ui::showMessage("Nosso Número em branco ou Inválido (" + NumeroBoletoTitulo + ")", ui::MessageKind::Error);
        throw ui::Abort();
    }
    if (!numero) throw std::runtime_error(("'" + NumeroBoletoTitulo + "' is not a valid integer value").toStdString());
}

namespace {
// Every occurrence of `marca` replaced by the value of a query on the title; the text as it was when the
// query fails.
// While the COM component's HTML receipt is filled, the values put into its text are escaped.
bool escapaHtml = false;

QString substitui(const QString& texto, const QString& marca, const QString& sql, double titulo) {
    if (!texto.contains(marca)) return texto;
    try {
        const QVariant v = db::defaultDatabase()->connection().scalar(sql, {{"T", titulo}});
        QString r = texto;
        const QString valor = v.isNull() || !v.isValid() ? QString() : v.toString();
        return r.replace(marca, escapaHtml ? valor.toHtmlEscaped() : valor);
    } catch (...) {
        return texto;
    }
}
}  // namespace

QString TF_Nota_Faturada_Detalhe_Impressao::SubstituiNumeroNota(const QString& texto, double titulo) {
    return substitui(texto, "<numero nota>",
                     "SELECT /*PRG# 4493*/ MIN(N.NOTA_SAIDA) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                     "KORVA_MAT.NOTA_SAIDA N WHERE R.SEQUENCIAL_TITULO_RECEBER = :T AND N.SEQUENCIAL_NOTA_SAIDA = "
                     "R.SEQUENCIAL_NOTA_SAIDA",
                     titulo);
}

QString TF_Nota_Faturada_Detalhe_Impressao::SubstituiNumeroPedido(const QString& texto, double titulo) {
    return substitui(texto, "<numero pedido>",
                     "SELECT /*PRG# 4493*/ MIN(P.NUMERO_PEDIDO) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                     "KORVA_VEN.PEDIDO P WHERE R.SEQUENCIAL_TITULO_RECEBER = :T AND P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO",
                     titulo);
}

QString TF_Nota_Faturada_Detalhe_Impressao::SubstituiCodigoClienteAgente(const QString& texto, double titulo) {
    const QString c = substitui(texto, "<codigo cliente>",
                                "SELECT /*PRG# 4493*/ CODIGO_CLIENTE FROM KORVA_FIN.TITULO_RECEBER WHERE "
                                "SEQUENCIAL_TITULO_RECEBER = :T",
                                titulo);
    return substitui(c, "<codigo agente>",
                     "SELECT /*PRG# 4493*/ CODIGO_REPRESENTANTE FROM KORVA_FIN.TITULO_RECEBER WHERE "
                     "SEQUENCIAL_TITULO_RECEBER = :T",
                     titulo);
}

QString TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorAbatimento(const QString& texto, double valor) {
    QString r = texto;
    return r.replace("<valor abatimento>", valor > 0 ? " Conceder Abatimento de R$" + db::formatFloat(",0.00", valor) +
                                                           " sobre o Valor do Título"
                                                     : QString());
}

QString TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorMulta(const QString& texto, double valor) {
    QString r = texto;
    return r.replace("<valor_multa>", db::floatToStr(valor));
}
