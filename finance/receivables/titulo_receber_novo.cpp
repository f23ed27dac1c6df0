#include "finance/receivables/titulo_receber_novo.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/titulo_receber_inconsistencias.h"
#include "platform/dbroutines/valores_sql.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/form5.h"
#include "framework/korva_forms.h"
#include "framework/preview.h"
#include "framework/relatorio_default.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/band_report.h"
#include "platform/ui/grid_bands.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;
std::function<bool()> TF_Titulo_Receber_Novo::NotaAvulsaAberta;

namespace {

// The searchable fields: label, section number and how the typed text is bound.
enum class Ligacao { Texto, Numero, NumeroOuZero, Data, TextoComoDigitado, Periodo };
struct CampoPesquisa {
    const char* rotulo;
    const char* parametro;
    Ligacao ligacao;
};
const CampoPesquisa kCampos[] = {
    {"Numero Titulo", "NUMERO_TITULO", Ligacao::Texto},
    {"Chave", "CHAVE", Ligacao::Numero},
    {"Codigo Especie", "CODIGO_ESPECIE", Ligacao::Texto},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", Ligacao::Texto},
    {"Favorecido", "FAVORECIDO", Ligacao::Texto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", Ligacao::Texto},
    {"Nota Saida", "nota_saida", Ligacao::Numero},
    {"Data Emissao", "DATA_EMISSAO", Ligacao::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", Ligacao::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", Ligacao::Data},
    {"Data Baixa", "DATA_BAIXA", Ligacao::Data},
    {"Valor", "VALOR", Ligacao::Numero},
    {"Agente", "AGENTE", Ligacao::Texto},
    {"Conta Contabil - Empenho", "EMPENHO", Ligacao::Texto},
    {"Borderô", "BORDERO", Ligacao::NumeroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", Ligacao::Texto},
    {"Invoice", "NUMERO_INVOICE", Ligacao::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Ligacao::NumeroOuZero},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", Ligacao::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Ligacao::Texto},
    {"Boleto Gerado", "GERADO", Ligacao::TextoComoDigitado},
    {"Data Vencimento (Período)", "", Ligacao::Periodo},
};
constexpr int kNumCampos = int(sizeof(kCampos) / sizeof(kCampos[0]));

QStringList secoes() {
    QStringList s;
    for (int i = 0; i < kNumCampos; ++i) s << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QChar('0'));
    s << "CRITERIO-A" << "CRITERIO-B" << "CRITERIO-C" << "CRITERIO-D" << "CRITERIO-F" << "CRITERIO-U"
      << "CRITERIO-E";
    return s;
}

// The export invoices and container references of a title come from the export module, which this system
// does not carry: @RT(...)@ gives the note and the order of each title and empty references, and
// @TR_BOLETO(...)@ its slip columns, each read for the listed title alone (see sqlTitulos). The dollar
// balances divide by the issue day's quote only when there is one (none: no dollar balance, and the balance
// is not worked out for it); the user's permitted companies are read once, as a list. The configuration
// (one row) and its national currency come first, so that they are read once and not for every title; so
// do the day the balances are worked out on and its text (a look-up of DUAL in a row's columns would be
// run again for every title: its functions are not the engine's constants). A title with nothing received
// has a net value of 0 without the subtraction (less a null is null, which the column shows as 0).
const char* kSqlTitulosModelo = R"SQL(SELECT * FROM (
SELECT /*PRG #4049*/ 0 AS "check", TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER AS CHAVE, TITULO_RECEBER.*,
 SUBSTR(COALESCE(CLIENTE.RAZAO_SOCIAL, EMPENHO.DESCRICAO), 1, 40) AS DESCRICAO_TITULO,
 SUBSTR(COALESCE(CLIENTE.RAZAO_SOCIAL, EMPENHO.DESCRICAO), 1, 40) AS FAVORECIDO,
 CASE WHEN TITULO_RECEBER.VALOR_RECEBIDO IS NULL THEN 0
      ELSE COALESCE(TITULO_RECEBER.VALOR - TITULO_RECEBER.VALOR_RECEBIDO, 0) END AS VALOR_LIQUIDO,
 ESPECIE_COBRANCA.TIPO AS TIPO_COBRANCA, ESPECIE_COBRANCA.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA,
 ESPECIE_TITULO.CODIGO_ESPECIE, ESPECIE_TITULO.DESCRICAO AS DESCRICAO_ESPECIE_TITULO,
 CLIENTE.RAZAO_SOCIAL AS RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA AS NOME_FANTASIA_CLIENTE,
 CLIENTE.ID_ENTIDADE, CLIENTE.CGC AS CLIENTE_CNPJ, EMITENTE.RAZAO_SOCIAL AS EMITENTE,
 CEDENTE.RAZAO_SOCIAL AS RAZAO_SOCIAL_CEDENTE, CEDENTE.NOME_FANTAZIA AS NOME_FANTASIA_CEDENTE,
 CIDADE.NOME AS CIDADE_CLIENTE, REPRESENTANTE.RAZAO_SOCIAL AS RAZAO_SOCIAL_REPRESENTANTE,
 EMPENHO.DESCRICAO AS DESCRICAO_EMPENHO, OBJETO_CUSTO.DESCRICAO AS DESCRICAO_OBJETO_CUSTO,
 EMPRESA.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, EMPRESA_LOCAL.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA_ORIGEM,
 EMPRESA.CGC AS EMPRESA_CNPJ, EMPRESA.RAZAO_SOCIAL AS EMPRESA_RAZAO_SOCIAL, EMPRESA.ENDERECO AS EMPRESA_ENDERECO,
 EMPRESA.CEP AS EMPRESA_CEP, EMPRESA.UF AS EMPRESA_UF, EMPRESA.CIDADE AS EMPRESA_CIDADE,
 INDICE.DESCRICAO AS DESCRICAO_INDICE, INDICE.MASCARA_MOEDA AS MASCARA, INDICE.CIFRA,
 NACIONAL.CIFRA AS CIFRA_MOEDA_NACIONAL,
 CONTA.NUMERO_CONTA, CONTA.NOME AS NOME_CONTA_CORRENTE, CONTA_CORRES.NUMERO_CONTA AS NUMERO_CONTA_CORRES,
 CONTA_CORRES.NOME AS NOME_CONTA_CORRES, BANCO.NOME AS NOME_BANCO, BANCO_CORRES.NOME AS NOME_BANCO_CORRESPONDENTE,
 NS.NOTA_SAIDA, NS.ESPECIE AS ESPECIE_NOTA, NS.SERIE AS SERIE_NOTA,
 @RT(NUMERO_INVOICE)@ AS NUMERO_INVOICE, @RT(NUMERO_ORDEM_VENDA)@ AS NUMERO_ORDEM_VENDA,
 @RT(NUMERO_REFERENCIA_FRIGORIFICO)@ AS NUMERO_REFERENCIA_FRIGORIFICO,
 @RT(NUMERO_REFERENCIA_CLIENTE)@ AS NUMERO_REFERENCIA_CLIENTE,
 @DEVOLUCAO(NE.NUMERO_NOTA)@ AS NOTA_ENTRADA, @DEVOLUCAO(NE.ESPECIE)@ AS ESPECIE,
 @DEVOLUCAO(NE.SERIE)@ AS SERIE,
 SITUACAO_COBRANCA.DESCRICAO AS DESCRICAO_SITUACAO_COBRANCA,
 @TR_BOLETO(GERADO)@ AS GERADO, @TR_BOLETO(QTDE_INCONSISTENCIAS)@ AS QTDE_INCONSISTENCIAS,
 @TR_BOLETO(QTDE_BOLETOS)@ AS QTDE_BOLETOS,
 COALESCE(TITULO_RECEBER.RETORNADO_CARTEIRA_COBRANCA, 0) AS RETORNADO_CARTEIRA_COBRANC,
 CASE TITULO_RECEBER.SITUACAO_APROVACAO WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação'
      WHEN 'R' THEN 'Reprovado' ELSE 'Aprovado' END AS DESCRICAO_SITUACAO_APROVACAO,
 COALESCE(TITULO_RECEBER.SITUACAO_APROVACAO, 'A') AS SITUACAO_APROVA,
 CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.USUARIO_CRIACAO
      WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL ELSE TITULO_RECEBER.USUARIO_APROVACAO END AS USUARIO_APROVA,
 CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.DATA_CRIACAO
      WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL ELSE TITULO_RECEBER.DATA_APROVACAO END AS DATA_APROVA,
 COALESCE(HOJE_INDICE.TEXTO, CFG.TEXTO_HOJE) AS COTACAO_DIA,
 TO_CHAR(TITULO_RECEBER.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' ||
   TO_CHAR(@COTACAO(TITULO_RECEBER.DATA_EMISSAO)@, 'FM9990D00000') AS COTACAO_EMISSAO,
 CASE WHEN COALESCE(TITULO_RECEBER.VALOR_LUCRO_PERDA, 0) <> 0
           AND TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA <> TITULO_RECEBER.CODIGO_INDICE
        THEN KORVA_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER,
                                                NVL(TITULO_RECEBER.DATA_BAIXA, :HOJE))
      WHEN COALESCE(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL) <> CFG.MOEDA_NACIONAL
        THEN TITULO_RECEBER.VALOR * (CASE WHEN TITULO_RECEBER.ORIGEM = 'F'
             THEN COALESCE(TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO,
                      @COTACAO(TITULO_RECEBER.DATA_EMISSAO)@)
             ELSE @COTACAO(TITULO_RECEBER.DATA_EMISSAO)@ END)
      ELSE TITULO_RECEBER.VALOR END AS VALOR_CONVERTIDO,
 CASE WHEN COALESCE(TITULO_RECEBER.VALOR_LUCRO_PERDA, 0) <> 0
           AND TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA <> TITULO_RECEBER.CODIGO_INDICE
        THEN KORVA_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER,
                                                NVL(TITULO_RECEBER.DATA_BAIXA, :HOJE))
      ELSE TITULO_RECEBER.VALOR END AS VALOR_TOTAL_CONVERTIDO,
 @CANCELADO@ AS VALOR_CANCELADO,
 CASE WHEN COALESCE(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL)
           NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
        THEN (TITULO_RECEBER.VALOR - ROUND(@LIQUIDADO@, 2))
             * COALESCE(HOJE_INDICE.VALOR, 0)
      ELSE @ATUALIZADO@
 END AS VALOR_ATUALIZADO,
 CASE WHEN COALESCE(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL)
           NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
        THEN (TITULO_RECEBER.VALOR - ROUND(@LIQUIDADO@, 2))
             * COALESCE(HOJE_INDICE.VALOR, 0)
      ELSE @ABERTO@
 END AS VALOR_ABERTO,
 CASE WHEN COALESCE(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL)
           NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
        THEN TITULO_RECEBER.VALOR - ROUND(@LIQUIDADO@, 2)
      WHEN @COTACAO_EMISSAO_OU_HOJE@ <> 0
        THEN @ATUALIZADO@ / @COTACAO_EMISSAO_OU_HOJE@
 END AS VALOR_ATUALIZADO_DOLAR,
 CASE WHEN COALESCE(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL)
           NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
        THEN TITULO_RECEBER.VALOR - ROUND(@LIQUIDADO@, 2)
      WHEN @COTACAO_EMISSAO_OU_HOJE@ <> 0
        THEN @ABERTO@ / @COTACAO_EMISSAO_OU_HOJE@
 END AS VALOR_ABERTO_DOLAR,
 @LIQUIDADO@ AS VALOR_RECEBIDO_GRID,
 CASE WHEN TITULO_RECEBER.ORIGEM = 'F'
        THEN COALESCE(TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO,
                 @COTACAO(TITULO_RECEBER.DATA_EMISSAO)@)
      ELSE @COTACAO(TITULO_RECEBER.DATA_EMISSAO)@ END AS VALOR_CAMBIO,
 HOJE_INDICE.COTACAO_HOJE,
 :ABERTO AS P_ABERTO, :LIQUIDADO AS P_LIQUIDADO, :VENCIDO AS P_VENCIDO, :EMPRESA AS P_EMPRESA, :CHAVE AS P_CHAVE
FROM (SELECT MAX(MOEDA_NACIONAL) AS MOEDA_NACIONAL, NVL(MAX(MOEDA_ESTRANGEIRA1), -1) AS MOEDA_ESTRANGEIRA1,
             NVL(MAX(MOEDA_ESTRANGEIRA2), -1) AS MOEDA_ESTRANGEIRA2,
             CASE WHEN UPPER(TRIM(MAX(CALCULO_MULTA))) = 'METODO_C' THEN 1 ELSE 0 END AS MULTA_METODO_C,
             CASE WHEN UPPER(TRIM(MAX(CALCULO_MORA))) = 'METODO_C' THEN 1 ELSE 0 END AS MORA_METODO_C,
             (SELECT TRUNC(NVL(:HOJE, SYSDATE)) FROM DUAL) AS DIA_HOJE,
             (SELECT TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' FROM DUAL) AS TEXTO_HOJE
        FROM KORVA.CONFIG_KORVA) CFG
 LEFT JOIN KORVA_FIN.INDICE NACIONAL ON NACIONAL.CODIGO_INDICE = CFG.MOEDA_NACIONAL
 CROSS JOIN KORVA_FIN.TITULO_RECEBER TITULO_RECEBER
 JOIN KORVA_FIN.ESPECIE_TITULO ESPECIE_TITULO ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO
 JOIN KORVA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = TITULO_RECEBER.CODIGO_EMPENHO
 JOIN KORVA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA
 JOIN KORVA_FIS.EMPRESA EMPRESA_LOCAL ON EMPRESA_LOCAL.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA_LOCAL
 LEFT JOIN KORVA_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = TITULO_RECEBER.CODIGO_BANCO
 LEFT JOIN KORVA_FIN.BANCO BANCO_CORRES ON BANCO_CORRES.CODIGO_BANCO = TITULO_RECEBER.BANCO_CORRESPONDENTE
 LEFT JOIN KORVA_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = TITULO_RECEBER.CODIGO_INDICE
 LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = TITULO_RECEBER.ID_ESPECIE_COBRANCA
 LEFT JOIN KORVA_GER.OBJETO_CUSTO OBJETO_CUSTO ON OBJETO_CUSTO.CODIGO_OBJETO_CUSTO = TITULO_RECEBER.CODIGO_OBJETO_CUSTO
 LEFT JOIN KORVA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE
 LEFT JOIN KORVA_FIN.CLIENTE EMITENTE ON EMITENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE_EMITENTE
 LEFT JOIN KORVA_FIN.CLIENTE CEDENTE ON CEDENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CEDENTE
 LEFT JOIN KORVA_FIN.REPRESENTANTE REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = TITULO_RECEBER.CODIGO_REPRESENTANTE
 LEFT JOIN KORVA_FIN.CONTA_CORRENTE CONTA ON CONTA.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQUENCIAL_CONTA_CORRENTE
 LEFT JOIN KORVA_FIN.CONTA_CORRENTE CONTA_CORRES ON CONTA_CORRES.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQ_CONTA_CORRESPONDENTE
 LEFT JOIN KORVA_FIN.CEP CEP ON CEP.CEP = REPLACE(REPLACE(CLIENTE.CEP, '-', ''), '.', '')
 LEFT JOIN KORVA_FIN.CIDADE CIDADE ON CIDADE.ID_CIDADE = CEP.ID_CIDADE
 LEFT JOIN KORVA_FIN.BORDERO BO ON BO.SEQUENCIAL_BORDERO = TITULO_RECEBER.SEQUENCIAL_BORDERO
 LEFT JOIN KORVA_FIN.SITUACAO_COBRANCA SITUACAO_COBRANCA ON SITUACAO_COBRANCA.ID_SITUACAO_COBRANCA = TITULO_RECEBER.ID_SITUACAO_COBRANCA
 LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = COALESCE(@RT(SEQUENCIAL_NOTA_SAIDA)@, TITULO_RECEBER.SEQUENCIAL_NOTA_SAIDA)
 LEFT JOIN KORVA_MAT.NOTA_DEVOLUCAO NDV ON NDV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
@COTACOES@
WHERE TITULO_RECEBER.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP
                                         WHERE EP.USUARIO = (SELECT USER FROM DUAL))
/*CRITERIO-00(I)*/ AND TITULO_RECEBER.NUMERO_TITULO == :NUMERO_TITULO /*CRITERIO-00(F)*/
/*CRITERIO-01(I)*/ AND TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER == :CHAVE /*CRITERIO-01(F)*/
/*CRITERIO-02(I)*/ AND ESPECIE_TITULO.CODIGO_ESPECIE == :CODIGO_ESPECIE /*CRITERIO-02(F)*/
/*CRITERIO-03(I)*/ AND TITULO_RECEBER.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/
/*CRITERIO-04(I)*/ AND CLIENTE.RAZAO_SOCIAL == :FAVORECIDO /*CRITERIO-04(F)*/
/*CRITERIO-05(I)*/ AND CLIENTE.NOME_FANTAZIA == :NOME_FANTAZIA /*CRITERIO-05(F)*/
/*CRITERIO-06(I)*/ AND NS.NOTA_SAIDA == :nota_saida /*CRITERIO-06(F)*/
/*CRITERIO-07(I)*/ AND TITULO_RECEBER.DATA_EMISSAO == :DATA_EMISSAO /*CRITERIO-07(F)*/
/*CRITERIO-08(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO == :DATA_VENCIMENTO /*CRITERIO-08(F)*/
/*CRITERIO-09(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL /*CRITERIO-09(F)*/
/*CRITERIO-10(I)*/ AND TITULO_RECEBER.DATA_BAIXA == :DATA_BAIXA /*CRITERIO-10(F)*/
/*CRITERIO-11(I)*/ AND TITULO_RECEBER.VALOR == :VALOR /*CRITERIO-11(F)*/
/*CRITERIO-12(I)*/ AND REPRESENTANTE.RAZAO_SOCIAL == :AGENTE /*CRITERIO-12(F)*/
/*CRITERIO-13(I)*/ AND EMPENHO.DESCRICAO == :EMPENHO /*CRITERIO-13(F)*/
/*CRITERIO-14(I)*/ AND BO.SEQUENCIAL_BORDERO == :BORDERO /*CRITERIO-14(F)*/
/*CRITERIO-15(I)*/ AND TITULO_RECEBER.CODIGO_CLIENTE == :CODIGO_CLIENTE /*CRITERIO-15(F)*/
/*CRITERIO-16(I)*/ AND @RT(NUMERO_INVOICE)@ == :NUMERO_INVOICE /*CRITERIO-16(F)*/
/*CRITERIO-17(I)*/ AND @RT(NUMERO_ORDEM_VENDA)@ == :NUMERO_ORDEM_VENDA /*CRITERIO-17(F)*/
/*CRITERIO-18(I)*/ AND @RT(NUMERO_REFERENCIA_FRIGORIFICO)@ == :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-18(F)*/
/*CRITERIO-19(I)*/ AND @RT(NUMERO_REFERENCIA_CLIENTE)@ == :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-19(F)*/
/*CRITERIO-20(I)*/ AND @TR_BOLETO(GERADO)@ == :GERADO /*CRITERIO-20(F)*/
/*CRITERIO-21(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL /*CRITERIO-21(F)*/
/*CRITERIO-A(I)*/ AND TITULO_RECEBER.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/
/*CRITERIO-B(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/
/*CRITERIO-C(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/
/*CRITERIO-D(I)*/ AND TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/
/*CRITERIO-U(I)*/ AND TITULO_RECEBER.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/
/*CRITERIO-E(I)*/ AND TITULO_RECEBER.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/
/*CRITERIO-F(I)*/ AND ((TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE) OR (TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY'))) /*CRITERIO-F(F)*/
) TITULO_RECEBER
/*ORDENACAO*/)SQL";

// Each row's quotes and balances are read inside the list's own statement (a quote of the title's index on a
// day by the index of the rates; the balances from the row itself), with the same rules as the routines
// VALOR_INDICE, VALOR_ABERTO, VALOR_LIQUIDADO, VALOR_CANCELADO and VALOR_ATUALIZADO: a routine called per
// row would run its own statements for every listed title.
// How the day's and the issue's quotes are written in their columns.
const char* kMascaraCotacao = "FM9990D00000";

QString sqlTitulos() {
    QString sql = QString::fromUtf8(kSqlTitulosModelo);
    // The quote of the issue day is read once per index and day of the rates (the quote look-up itself, run
    // on each day that has one) and joined on the title's index and day: a look-up per use would run it for
    // every listed title as many times as its columns name it.
    // An index without any rate (HOJE_INDICE, joined first, has no row for it) has none on the issue day
    // either: its titles do not look the issue day up (nor work it out).
    const QString valor = dbroutines::valorIndiceSql("D.CODIGO_INDICE", "D.DIA");
    const QString emissao =
        QStringLiteral(" LEFT JOIN (SELECT D.CODIGO_INDICE, D.DIA, %1 AS VALOR, TO_CHAR(%1, '%2') AS TEXTO\n"
                       "              FROM (SELECT CODIGO_INDICE, TRUNC(DATA) AS DIA FROM KORVA_FIN.COTACAO_INDICE\n"
                       "                     GROUP BY CODIGO_INDICE, TRUNC(DATA)) D) EMISSAO_INDICE\n"
                       "        ON EMISSAO_INDICE.CODIGO_INDICE = TITULO_RECEBER.CODIGO_INDICE\n"
                       "       AND EMISSAO_INDICE.DIA = CASE WHEN HOJE_INDICE.CODIGO_INDICE IS NOT NULL\n"
                       "                                     THEN TRUNC(TITULO_RECEBER.DATA_EMISSAO) END\n")
            .arg(valor, QLatin1String(kMascaraCotacao));
    // Today's and yesterday's quotes depend on the index alone: each index's are worked out once per search
    // (a grouped table is read whole before the titles), with the columns that write them, and each title
    // finds them by its index. An index has a quote of a day when one of its rates falls on that day.
    const auto doDia = [](const char* dia) {
        return QStringLiteral("CASE WHEN MAX(CASE WHEN TRUNC(Q.DATA) = (SELECT TRUNC(%1) FROM DUAL) THEN 1 END) = 1 "
                              "THEN %2 END")
            .arg(QLatin1String(dia), dbroutines::valorIndiceSql("Q.CODIGO_INDICE", QLatin1String(dia)));
    };
    const QString deHoje = doDia(":HOJE"), deOntem = doDia("TRUNC(SYSDATE - 1)");
    QString cotacoes =
        QStringLiteral(" LEFT JOIN (SELECT Q.CODIGO_INDICE, %1 AS VALOR,\n"
                       "                   (SELECT TO_CHAR(:HOJE, 'DD/MM/YYYY') FROM DUAL) || ' - ' || TO_CHAR(%1, '%3') AS TEXTO,\n"
                       "                   NVL(NULLIF(%1, 0), %2) AS COTACAO_HOJE\n"
                       "              FROM KORVA_FIN.COTACAO_INDICE Q GROUP BY Q.CODIGO_INDICE) HOJE_INDICE\n"
                       "        ON HOJE_INDICE.CODIGO_INDICE = TITULO_RECEBER.CODIGO_INDICE\n")
            .arg(deHoje, deOntem, QLatin1String(kMascaraCotacao));
    cotacoes += emissao;
    sql.replace(QStringLiteral("TO_CHAR(@COTACAO(TITULO_RECEBER.DATA_EMISSAO)@, '%1')").arg(QLatin1String(kMascaraCotacao)),
                "EMISSAO_INDICE.TEXTO");
    sql.replace("@COTACAO(TITULO_RECEBER.DATA_EMISSAO)@", "EMISSAO_INDICE.VALOR");
    // The quote of the issue day, or today's for a title with no issue day.
    sql.replace("@COTACAO_EMISSAO_OU_HOJE@",
                "(CASE WHEN TITULO_RECEBER.DATA_EMISSAO IS NULL THEN HOJE_INDICE.VALOR ELSE EMISSAO_INDICE.VALOR END)");
    sql.replace("@COTACOES@", cotacoes);
    // A title's links and slips are read by its own key: grouping every title's links would read them all
    // on each search, and a table of them joined back on the key would look each listed title up again.
    // Whether a title has any row in one of those tables is asked with IN on the table's index of titles,
    // which the statement opens once: a subquery of its own opens its index again on every row. The
    // subqueries that read a title's rows run only for a title that has some (none: no link, no count).
    const QString titulo = QStringLiteral("TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER");
    const auto tem = [&](const char* tabela) {
        return QStringLiteral("%2 IN (SELECT X.SEQUENCIAL_TITULO_RECEBER FROM %1 X)")
            .arg(QLatin1String(tabela), titulo);
    };
    const char* links = "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER";
    const char* boletos = "KORVA_FIN.TITULO_RECEBER_BOLETO";
    const char* inconsistencias = "KORVA_FIN.TITULO_RECEB_INCONSISTENCIA";
    const auto deLinks = [&](const char* coluna) {
        return QStringLiteral("CASE WHEN %3 THEN (SELECT MAX(R.%1) FROM %4 R "
                              "WHERE R.SEQUENCIAL_TITULO_RECEBER = %2) END")
            .arg(QLatin1String(coluna), titulo, tem(links), QLatin1String(links));
    };
    const auto contagem = [&](const char* tabela) {
        return QStringLiteral("CASE WHEN %3 THEN (SELECT COUNT(*) FROM %1 X "
                              "WHERE X.SEQUENCIAL_TITULO_RECEBER = %2) ELSE 0 END")
            .arg(QLatin1String(tabela), titulo, tem(tabela));
    };
    const QString semReferencia = QStringLiteral("CAST(NULL AS VARCHAR2(30))");
    const std::pair<const char*, QString> porTitulo[] = {
        {"@RT(SEQUENCIAL_NOTA_SAIDA)@", deLinks("SEQUENCIAL_NOTA_SAIDA")},
        {"@RT(NUMERO_ORDEM_VENDA)@", deLinks("SEQUENCIAL_PEDIDO")},
        {"@RT(NUMERO_INVOICE)@", semReferencia},
        {"@RT(NUMERO_REFERENCIA_FRIGORIFICO)@", semReferencia},
        {"@RT(NUMERO_REFERENCIA_CLIENTE)@", semReferencia},
        // The slips first: a title without one is "Não" without looking for inconsistencies. (A title
        // that matches no row of a table whose titles include a null is neither in nor out of it: that
        // is the ELSE of each CASE, as not being in it is.)
        {"@TR_BOLETO(GERADO)@",
         QStringLiteral("CASE WHEN %1 THEN CASE WHEN %2 THEN 'Não' ELSE 'Sim' END ELSE 'Não' END")
             .arg(tem(boletos), tem(inconsistencias))},
        {"@TR_BOLETO(QTDE_INCONSISTENCIAS)@", contagem(inconsistencias)},
        {"@TR_BOLETO(QTDE_BOLETOS)@", contagem(boletos)},
    };
    for (const auto& [marca, expressao] : porTitulo) sql.replace(QLatin1String(marca), expressao);
    // A null amount counts as nothing: COALESCE is the engine's own test, where a function would be called
    // on every row.
    const QString aberto = "(COALESCE(TITULO_RECEBER.VALOR, 0) - COALESCE(TITULO_RECEBER.VALOR_PAGO, 0))";
    // Fine and daily interest once the due date is past, as the title editor stores them. The methods
    // of fine and interest and the other currencies are the configuration's, read once with it (CFG);
    // the due date is past when its day is before today's, and only then are the days counted (at least
    // one, so they need no floor).
    const QString hoje = "CFG.DIA_HOJE";
    const QString dias = "(" + hoje + " - TRUNC(TITULO_RECEBER.DATA_VENCIMENTO))";
    const QString multa =
        "(CASE WHEN CFG.MULTA_METODO_C = 1 THEN COALESCE(TITULO_RECEBER.MULTA, 0) "
        "ELSE COALESCE(TITULO_RECEBER.VALOR, 0) * COALESCE(TITULO_RECEBER.MULTA, 0) / 100 END)";
    const QString mora = "(" + dias +
                         " * CASE WHEN CFG.MORA_METODO_C = 1 "
                         "THEN COALESCE(TITULO_RECEBER.VALOR, 0) * COALESCE(TITULO_RECEBER.MORA_DIARIA, 0) / 100 "
                         "ELSE COALESCE(TITULO_RECEBER.MORA_DIARIA, 0) END)";
    sql.replace("@ATUALIZADO@", "ROUND(" + aberto + " + CASE WHEN TRUNC(TITULO_RECEBER.DATA_VENCIMENTO) < " + hoje +
                                    " THEN " + multa + " + " + mora + " ELSE 0 END, 2)");
    sql.replace("@ABERTO@", aberto);
    // The return note of the title's note (a returned note: the incoming note of the highest number, its
    // species and series), read for the listed note alone: a join on every return note grouped would read
    // all of the plant's returns on each search.
    const QString maior = "(SELECT MAX(NE2.NUMERO_NOTA) FROM KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO EN2 JOIN KORVA_MAT.NOTA_ENTRADA NE2 "
                          "ON NE2.SEQUENCIAL_NOTA_ENTRADA = EN2.SEQUENCIAL_NOTA_ENTRADA WHERE EN2.SEQUENCIAL_NOTA_SAIDA = "
                          "NS.SEQUENCIAL_NOTA_SAIDA)";
    for (const char* coluna : {"NE.NUMERO_NOTA", "NE.ESPECIE", "NE.SERIE"})
        sql.replace(QStringLiteral("@DEVOLUCAO(%1)@").arg(QLatin1String(coluna)),
                    QStringLiteral("CASE WHEN NDV.SEQUENCIAL_NOTA_SAIDA IS NOT NULL THEN (SELECT MAX(%1) FROM "
                                   "KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO EN JOIN "
                                   "KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = EN.SEQUENCIAL_NOTA_ENTRADA WHERE "
                                   "EN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NE.NUMERO_NOTA = %2) END")
                        .arg(QLatin1String(coluna), maior));
    sql.replace("@LIQUIDADO@", "COALESCE(TITULO_RECEBER.VALOR_PAGO, 0)");
    // What was written off by cancellation: the receipts of a cancelling kind (the kinds read once per
    // search, each receipt's kind looked up in them), summed only for a title with a receipt at all (one
    // without has nothing written off; IN tells so by the receipts' index, as for the slips above).
    sql.replace("@CANCELADO@",
                "CASE WHEN " + tem("KORVA_FIN.RECEBIMENTO_TITULO") + " THEN "
                "(SELECT COALESCE(SUM(R.VALOR_LIQUIDO), 0) FROM KORVA_FIN.RECEBIMENTO_TITULO R "
                "WHERE R.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER "
                "AND R.CODIGO_TIPO_BAIXA IN (SELECT B.CODIGO_TIPO_BAIXA FROM KORVA_FIN.TIPO_BAIXA B WHERE B.TIPO = 'N')) "
                "ELSE 0 END");
    return sql;
}

// The columns every statement of the title writes. ABATIMENTO, ID_CONTRATO, SEQUENCIAL_ROMANEIO and
// DATA_BAIXA are written on insert only; MANUAL follows the origin on insert and is never modified.
const char* kColunasAmbas[] = {
    "NUMERO_TITULO", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_CLIENTE",
    "CODIGO_CLIENTE_EMITENTE", "CODIGO_CEDENTE", "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE_BAIXA",
    "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO", "ID_ESPECIE_COBRANCA", "CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE",
    "BANCO_CORRESPONDENTE", "SEQ_CONTA_CORRESPONDENTE", "CODIGO_INDICE", "DATA_COMISSAO", "SEQUENCIAL_COBRANCA",
    "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_TITULO_ANTERIOR", "SEQUENCIAL_BORDERO",
    "SEQUENCIAL_AD", "CODIGO_TIPO_BAIXA", "USUARIO_BAIXA", "USUARIO_REABERTURA", "DATA_REABERTURA", "JUSTIFICATIVA",
    "ORIGEM", "OBSERVACAO", "NUMERO_RECNO_DATAFLEX", "CODIGO_INDICE_LUCRO_PERDA", "DATA_FECHAMENTO_CAMBIO",
    "ID_SITUACAO_COBRANCA"};
const char* kDatasTrunc[] = {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO",
                             "DATA_LUCRO_PERDA"};
const char* kZeroSeNulo[] = {"VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "DESPESAS", "VALOR_RECEBIDO", "COMISSAO",
                             "TERMO_RESPONSABILIDADE", "NUMERO_COBRANCA", "VALOR_LUCRO_PERDA"};

QString sqlInsere() {
    QStringList cols{"SEQUENCIAL_TITULO_RECEBER"}, vals{":CHAVE"};
    for (const char* c : kColunasAmbas) cols << c, vals << QString(":") + c;
    for (const char* c : kDatasTrunc) cols << c, vals << QStringLiteral("TRUNC(:%1)").arg(c);
    for (const char* c : kZeroSeNulo) cols << c, vals << QStringLiteral("NVL(:%1, 0)").arg(c);
    cols << "ABATIMENTO" << "VALOR_FECHAMENTO_CAMBIO" << "SEQUENCIAL_ROMANEIO" << "ID_CONTRATO" << "DATA_BAIXA"
         << "MANUAL";
    vals << "NVL(:ABATIMENTO, 0)" << "NVL(:VALOR_FECHAMENTO_CAMBIO, 0)" << ":SEQUENCIAL_ROMANEIO" << ":ID_CONTRATO"
         << ":DATA_BAIXA" << "DECODE(:ORIGEM, 'D', 1, 0)";
    return "INSERT /*PRG #4049*/ INTO KORVA_FIN.TITULO_RECEBER (" + cols.join(", ") + ")\nVALUES (" +
           vals.join(", ") + ")";
}

QString sqlModifica() {
    QStringList sets;
    for (const char* c : kColunasAmbas) sets << QStringLiteral("%1 = :%1").arg(c);
    for (const char* c : kDatasTrunc) sets << QStringLiteral("%1 = TRUNC(:%1)").arg(c);
    for (const char* c : kZeroSeNulo) sets << QStringLiteral("%1 = NVL(:%1, 0)").arg(c);
    sets << "VALOR_FECHAMENTO_CAMBIO = NVL(:VALOR_FECHAMENTO_CAMBIO, 0)";
    return "UPDATE /*PRG #4049*/ KORVA_FIN.TITULO_RECEBER SET " + sets.join(", ") +
           "\nWHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE";
}

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

QVariant escalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
    return conexao().scalar(sql, p);
}

// "Reject": the message, then the silent abort that ends the post.
[[noreturn]] void rejeita(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Error) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}

bool vazioOuZero(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty() || f.asFloat() == 0; }

// Rounding to 2 decimals by multiplying by 100 and rounding halves to even.
double arredonda2(double v) { return db::oracleDecimal(std::nearbyint(db::oracleDecimal(v * 100)) / 100); }

// One field of the export, quoted as RFC 4180 asks when it holds a separator, a quote or a line break.
QString campoCsv(const QString& v) {
    if (v.contains(',') || v.contains('"') || v.contains('\n') || v.contains('\r'))
        return '"' + QString(v).replace("\"", "\"\"") + '"';
    return v;
}

}  // namespace

const QStringList& TF_Titulo_Receber_Novo::operadores() {
    static const QStringList l{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>", "Entre"};
    return l;
}

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner) : TF_EntryGrid2(owner, "F_Titulo_Receber_Novo") {
    setCaption("Títulos a Receber");
    Q_Empresa = new db::Query();
    Q_Empresa->objectName = "Q_Empresa";
    Q_Empresa->setSql(
        "SELECT 0 AS CODIGO_EMPRESA, '<Todas>' AS RAZAO_SOCIAL FROM DUAL\n"
        "UNION ALL\n"
        "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E\n"
        " WHERE EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        "               AND P.USUARIO = USER AND P.PERMISSAO = 1)\n"
        "ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);

    Q_Titulo_Receber = new db::Query();
    Q_Titulo_Receber->objectName = "Q_Titulo_Receber";
    Q_Titulo_Receber->setSql(sqlTitulos());
    Q_Titulo_Receber->cachedUpdates = true;
    UPD_Titulo_Receber = new db::UpdateSql();
    UPD_Titulo_Receber->insertSQL.setText(sqlInsere());
    UPD_Titulo_Receber->modifySQL.setText(sqlModifica());
    UPD_Titulo_Receber->deleteSQL.setText(
        "DELETE /*PRG #4049*/ FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
    Q_Titulo_Receber->updateObject = UPD_Titulo_Receber;
    Q_Titulo_Receber->keyFields = "CHAVE";
    Q_Titulo_Receber->paramByName("EMPRESA").setValue(0);
    Q_Titulo_Receber->paramByName("CHAVE").setValue(0);
    Q_Titulo_Receber->paramByName("ABERTO").setValue("S");
    Q_Titulo_Receber->paramByName("LIQUIDADO").setValue("N");
    Q_Titulo_Receber->paramByName("VENCIDO").setValue("N");
    Q_Titulo_Receber->beforeOpen = [this](db::Query& q) { Q_Titulo_ReceberBeforeOpen(q); };
    Q_Titulo_Receber->afterOpen = [this](db::Query& q) { Q_Titulo_ReceberAfterOpen(q); };
    Q_Titulo_Receber->afterInsert = [this](db::Query& q) { Q_Titulo_ReceberAfterInsert(q); };
    Q_Titulo_Receber->beforePost = [this](db::Query& q) { Q_Titulo_ReceberBeforePost(q); };
    Q_Titulo_Receber->afterPost = [this](db::Query& q) { Q_Titulo_ReceberAfterPost(q); };
    Q_Titulo_Receber->afterEdit = [this](db::Query& q) { Q_Titulo_ReceberAfterEdit(q); };
    DS_Titulo_Receber = new db::DataSource(Q_Titulo_Receber);
    MainTable = Q_Titulo_Receber;

    // Filter bar.
    auto* filtros = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(filtros, "Emp&resa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    ComboBox1 = ui::labelled(filtros, "&Campo", new ui::ComboBox(this, "ComboBox1"));
    QStringList rotulos;
    for (const CampoPesquisa& c : kCampos) rotulos << QString::fromUtf8(c.rotulo);
    ComboBox1->setItems(rotulos);
    ComboBox2 = ui::labelled(filtros, "&Operador", new ui::ComboBox(this, "ComboBox2"));
    Word_Search = ui::labelled(filtros, "Con&teúdo", new ui::Edit(this, "Word_Search"), 1);
    pnlPeriodo = new ui::Panel(this, "pnlPeriodo");
    auto* periodo = new QHBoxLayout(pnlPeriodo);
    edtDataInicial = new ui::DateEdit(pnlPeriodo, "edtDataInicial");
    edtDataFinal = new ui::DateEdit(pnlPeriodo, "edtDataFinal");
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(new QLabel("e"));
    periodo->addWidget(edtDataFinal);
    filtros->addWidget(pnlPeriodo);
    pnlPeriodo->setVisible(false);
    auto* opcoes = ui::addRow(Corpo);
    RadioMaiuscula = new QRadioButton("&Maiúsculas", this);
    RadioMaiuscula->setObjectName("RadioMaiuscula");
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton("Minúsc&ulas", this);
    RadioMinuscula->setObjectName("RadioMinuscula");
    RadioIdentico = new QRadioButton("I&dêntico", this);
    RadioIdentico->setObjectName("RadioIdentico");
    opcoes->addWidget(RadioMaiuscula);
    opcoes->addWidget(RadioMinuscula);
    opcoes->addWidget(RadioIdentico);
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Abertos");
    CheckBox1->setChecked(true);
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", "Liquidados");
    CheckBox3 = new ui::CheckBox(this, "CheckBox3", "Vencidos");
    ToggleSwitchFiltros = new ui::CheckBox(this, "ToggleSwitchFiltros", "Opções de filtragem");
    for (QWidget* w : {(QWidget*)CheckBox1, (QWidget*)CheckBox2, (QWidget*)CheckBox3, (QWidget*)ToggleSwitchFiltros})
        opcoes->addWidget(w);
    B_Pesquisa = new ui::SpeedButton(this, "B_Pesquisa", "&Pesquisar (F9)");
    b_exportar = new ui::SpeedButton(this, "b_exportar", "E&xportar", "Exportar dados");
    b_Boleto = new ui::SpeedButton(this, "b_Boleto", "&Boleto");
    opcoes->addWidget(B_Pesquisa);
    opcoes->addWidget(b_exportar);
    opcoes->addWidget(b_Boleto);
    b_Boleto->onClick = [this](QObject*) { b_BoletoClick(); };
    opcoes->addStretch();

    // Room for the title, the client, the due date and the value side by side, within the plant's screens.
    resize(1340, 640);
    view_TituloReceber = new ui::GridView(this, "view_TituloReceber");
    Corpo->addWidget(view_TituloReceber, 1);
    view_TituloReceber->setDataSource(DS_Titulo_Receber);
    // Widths that read each title and the values the list shows under it.
    const QVector<ui::GridColumn> colunas = {
        {"CODIGO_EMPRESA", "Empresa"}, {"CHAVE", "Chave"}, {"CODIGO_ESPECIE", "Esp."},
        {"NUMERO_TITULO", "Número", false, 80}, {"CODIGO_CLIENTE", "Cliente"},
        {"DESCRICAO_TITULO", "Favorecido", false, 220}, {"CIDADE_CLIENTE", "Cidade", false, 120},
        {"DATA_VENCIMENTO", "Vencimento", false, 84}, {"CIFRA", "Moeda"}, {"VALOR", "Valor", false, 96},
        {"check", "Gerar"}, {"GERADO", "Gerado"}, {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", false, 150},
        {"DESCRICAO_SITUACAO_COBRANCA", "Descrição", false, 140}, {"VALOR_CANCELADO", "Valor Cancelado", false, 110},
        {"VALOR_RECEBIDO_GRID", "Valor Recebido", false, 104}, {"VALOR_ATUALIZADO", "Valor Atualizado", false, 110},
        {"DATA_EMISSAO", "Emissão", false, 80}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa", false, 76},
        {"DESCRICAO_EMPENHO", "Empenho", false, 160}, {"DATA_BAIXA", "Liquidacao", false, 80},
        {"SEQUENCIAL_BORDERO", "Borderô"}, {"NUMERO_ORDEM_VENDA", "No. Ordem Venda", false, 116},
        {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", false, 170},
        {"NUMERO_REFERENCIA_CLIENTE", "No. Referência Cliente", false, 150}, {"DATA_BAIXA", "DATA_BAIXA"},
        {"TIPO_COBRANCA", "TIPO_COBRANCA"}, {"QTDE_INCONSISTENCIAS", "QTDE_INCONSISTENCIAS"},
        {"QTDE_BOLETOS", "QTDE_BOLETOS"}};
    view_TituloReceber->setColumns(colunas);
    for (int i = colunas.size() - 4; i < colunas.size(); ++i) view_TituloReceber->setColumnVisible(i, false);
    // The slip's, the collection's and the sales order's columns under their bands.
    ui::setGridBands(*view_TituloReceber, {{QString(), 10},
                                           {"Boleto", 3},
                                           {QString::fromUtf8("Situação de Cobrança"), 1},
                                           {QString(), 8},
                                           {"Ordem Venda", 3}});
    view_TituloReceber->setCheckColumn(view_TituloReceber->columnOfField("check"));
    view_TituloReceber->setColumnEditable(view_TituloReceber->columnOfField("check"), true);
    view_TituloReceber->setMultiSelect(true);
    // Black once settled, red when overdue, blue otherwise; the selected row white on navy. Every painted cell
    // comes here: the server's day is the session's clock, never a statement per cell.
    view_TituloReceber->onCustomDrawCell = [](ui::GridView& v, int linha, int, ui::CellStyle& estilo) {
        const QDate hoje = db::serverToday();
        const int i = v.queryModel()->modelRow(linha);
        auto texto = [&](const char* campo) {
            const int c = v.columnOfField(campo);
            return c < 0 || i < 0 ? QString() : v.queryModel()->data(v.queryModel()->index(i, c), Qt::DisplayRole).toString();
        };
        const QDate venc = QDate::fromString(texto("DATA_VENCIMENTO").left(10), "dd/MM/yyyy");
        if (!texto("DATA_BAIXA").trimmed().isEmpty())
            estilo.foreground = Qt::black;
        else if (venc.isValid() && venc < hoje)
            estilo.foreground = Qt::red;
        else
            estilo.foreground = Qt::blue;
    };
    view_TituloReceber->onDblClick = [this](QObject*) { B_AlteraClick(); };
    // The "Gerado" cell of a title that got no slip and has inconsistencies opens them (the grid draws no
    // per-cell button, so the cell itself answers the click).
    view_TituloReceber->onCellClick = [this](ui::GridView& v, int linha, int coluna) {
        if (coluna < 0 || coluna >= v.columnCount() || v.column(coluna).fieldName != "GERADO") return;
        if (linha >= 0 && Q_Titulo_Receber->recNo() != linha + 1) Q_Titulo_Receber->setRecNo(linha + 1);
        GeradoButtonClick();
    };
    modoGrade(true);
    auto* marcas = ui::addRow(Corpo);
    b_SelecionarTodos = new ui::Button(this, "b_SelecionarTodos", "Selecionar Todos");
    b_DesmarcarTodos = new ui::Button(this, "b_DesmarcarTodos", "Desmarcar Todos");
    b_InverterSelecao = new ui::Button(this, "b_InverterSelecao", "Inverter Seleção");
    marcas->addWidget(b_SelecionarTodos);
    marcas->addWidget(b_DesmarcarTodos);
    marcas->addWidget(b_InverterSelecao);
    marcas->addStretch();

    B_Pesquisa->onClick = [this](QObject*) { B_PesquisaClick(); };
    b_exportar->onClick = [this](QObject*) { b_exportarClick(); };
    ComboBox1->onChange = [this](QObject*) { ComboBox1Change(); };
    for (ui::CheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) c->onClick = [this, c](QObject*) { CliqueCheck(c); };
    b_SelecionarTodos->onClick = [this](QObject*) { MarcaTodosTitulos(1); };
    b_DesmarcarTodos->onClick = [this](QObject*) { MarcaTodosTitulos(0); };
    b_InverterSelecao->onClick = [this](QObject*) { InverteSelecaoTitulos(); };
    Word_Search->onExit = [this](QObject*) { normalizaBoletoGerado(); };
    onKeyDown = [this](ui::Form&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F9) {
            key = 0;
            // The read-only view keeps the one title it shows.
            if (!somenteLeitura_) B_PesquisaClick();
        }
    };

    // Creation: the designed text kept; the companies; list 33. The editor and the inconsistencies window are
    // made when an action first needs them (detalhe(), inconsistencias()).
    sql_anterior = Q_Titulo_Receber->sql().text();
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(0);
    DBLookupComboBox1->onChange = [this](QObject*) { DBLookupComboBox1Click(); };
    LimpaClausulaIn(33);
    ComboBox1->setItemIndex(0);
    ComboBox1Change();
    F_Titulo_Receber_Novo = this;
    onShow = [this](ui::Form&) {
        if (somenteLeitura_) {
            // The one title it was opened for stays listed: no search, and nothing to press but "Sair".
            HabilitaControles(this, false);
            for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula,
                                                             RadioMinuscula, RadioIdentico})
                w->setEnabled(false);
            for (ui::MenuItem* m : {Novo1, Altera1, Exclui1}) m->setEnabled(false);
            B_Sair->setEnabled(true);
            return;
        }
        vSelecao = false;
        OrdenacaoCxGrid.clear();
        ComboBox1->setItemIndex(0);
        ComboBox1Change();
        edtDataInicial->setDate(DataHoraServidor().date());
        edtDataFinal->setDate(DataHoraServidor().date());
        ToggleSwitchFiltros->setChecked(false);
        B_PesquisaClick();
        TF_EntryGrid2::FormShow();
        ComboBox2->setItemIndex(0);
        CALCULO_FATURAMENTO = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    };
    // The list report is this window's own: its button is usable, unlike the base's.
    B_Print->setEnabled(true);
    finishCreate();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    Q_Titulo_Receber->close();
    if (vSeqNotaSaida > 0) {
        try {
            VinculaTitulosNotaPedido(vSeqNotaSaida, 0);
        } catch (const std::exception& e) {
            ui::handleException(nullptr, e);
        }
    }
    if (detalhe_ && F_Titulo_Receber_Novo_Detalhe == detalhe_) F_Titulo_Receber_Novo_Detalhe = nullptr;
    delete detalhe_;
    delete inconsistencias_;
    if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
    runDestroy();
    MainTable = nullptr;
    delete DS_Titulo_Receber;
    delete Q_Titulo_Receber;
    delete UPD_Titulo_Receber;
    delete DS_Empresa;
    delete Q_Empresa;
}

// --- Filter composition ---------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(db::Query& q) { composicaoFiltro(q); }

void TF_Titulo_Receber_Novo::composicaoFiltro(db::Query& q) {
    const QVariant empresa = q.paramByName("EMPRESA").value();
    const QVariant chave = q.paramByName("CHAVE").value();
    const QString aberto = q.paramByName("ABERTO").value().toString();
    const QString liquidado = q.paramByName("LIQUIDADO").value().toString();
    const QString vencido = q.paramByName("VENCIDO").value().toString();
    AlternaBlocosSQL(q, secoes(), false);
    QStringList ligar;
    const QVariant funcionario = escalar("SELECT visualizar_titulo_receber FROM korva_rh.funcionario WHERE username = trim(user)");
    if (!funcionario.isValid() || funcionario.isNull() || funcionario.toInt() == 0) ligar << "CRITERIO-U";
    if (empresa.toDouble() != 0) ligar << "CRITERIO-E";
    QString operador;
    int item = -1;
    if (chave.toDouble() != 0) {
        ComboBox2->setItemIndex(ComboBox2->findText("="));
        ligar << "CRITERIO-01";
        operador = "=";
    } else {
        if (aberto == "S" && liquidado == "N" && vencido == "N") ligar << "CRITERIO-A" << "CRITERIO-B";
        else if (aberto == "S" && liquidado == "S" && vencido == "N") ligar << "CRITERIO-F";
        else if (aberto == "S" && liquidado == "N" && vencido == "S") ligar << "CRITERIO-A";
        else if (aberto == "N" && liquidado == "S" && vencido == "N") ligar << "CRITERIO-D";
        else if (aberto == "N" && liquidado == "S" && vencido == "S") ligar << "CRITERIO-C";
        else if (aberto == "N" && liquidado == "N" && vencido == "S") ligar << "CRITERIO-A" << "CRITERIO-C";
        item = ComboBox1->itemIndex();
        if (item == kNumCampos - 1) {
            ligar << "CRITERIO-21";
        } else if (item >= 0 && !Word_Search->text().trimmed().isEmpty()) {
            ligar << QStringLiteral("CRITERIO-%1").arg(item, 2, 10, QChar('0'));
            operador = ComboBox2->text();
        } else {
            item = -1;
        }
    }
    AlternaBlocosSQL(q, ligar, true);
    if (!operador.isEmpty()) {
        // Only the fixed operators reach the text; "LIKE" for the three text matches.
        if (!operadores().contains(operador) || operador == "Entre")
            throw std::runtime_error(QString("Operador inválido: %1").arg(operador).toStdString());
        const QString sqlOp = operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado" ? "LIKE" : operador;
        const QString secao = chave.toDouble() != 0 ? QString("CRITERIO-01") : QStringLiteral("CRITERIO-%1").arg(item, 2, 10, QChar('0'));
        QStringList linhas = q.sql().lines();
        for (QString& l : linhas)
            if (l.contains(secao)) l.replace("==", sqlOp);
        q.sql().setLines(linhas);
    }
    q.paramByName("HOJE").setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    if (db::Param* u = q.params().find("USUARIO")) u->setAsString(UsuarioBanco().trimmed());
    if (db::Param* e = q.params().find("EMPRESA")) e->setValue(empresa);
    q.paramByName("CHAVE").setValue(chave);
    q.paramByName("ABERTO").setValue(aberto);
    q.paramByName("LIQUIDADO").setValue(liquidado);
    q.paramByName("VENCIDO").setValue(vencido);
    if (item == kNumCampos - 1) {
        q.paramByName("DATA_INICIAL").setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        q.paramByName("DATA_FINAL").setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
    } else if (item >= 0 && chave.toDouble() == 0) {
        const CampoPesquisa& campo = kCampos[item];
        QString valor = Word_Search->text().trimmed();
        if (campo.ligacao != Ligacao::TextoComoDigitado) {
            if (RadioMaiuscula->isChecked()) valor = valor.toUpper();
            else if (RadioMinuscula->isChecked()) valor = valor.toLower();
        }
        if (operador == "Contendo") valor = "%" + valor + "%";
        else if (operador == "Iniciado") valor += "%";
        else if (operador == "Finalizado") valor = "%" + valor;
        db::Param& p = q.paramByName(campo.parametro);
        double n = 0;
        QDateTime d;
        switch (campo.ligacao) {
            case Ligacao::Texto:
            case Ligacao::TextoComoDigitado: p.setAsString(valor); break;
            // A text that is no number (or no date) is refused on the search field, which keeps it.
            case Ligacao::Numero:
                if (!db::strToFloat(valor, &n)) Word_Search->refuseInput(Word_Search->text().trimmed());
                p.setValue(n);
                break;
            case Ligacao::NumeroOuZero: p.setValue(db::strToFloat(valor, &n) ? n : 0.0); break;
            case Ligacao::Data:
                if (!db::strToDateTime(valor, &d)) Word_Search->refuseInput(Word_Search->text().trimmed());
                p.setValue(d);
                break;
            case Ligacao::Periodo: break;
        }
    } else if (chave.toDouble() != 0) {
        q.paramByName("CHAVE").setValue(chave);
    }
    aplicaOrdenacao(q);
}

void TF_Titulo_Receber_Novo::aplicaOrdenacao(db::Query& q) {
    QString texto = q.sql().text();
    const QString marca = "/*ORDENACAO*/";
    if (!texto.contains(marca)) {
        const int ordem = texto.indexOf("ORDER BY");
        if (ordem < 0) {
            texto += "\n" + marca;
        } else {
            const int x = texto.indexOf(") X");
            const QString resto = x >= 0 ? texto.mid(x) : QString();
            texto = texto.left(ordem) + "\n\n" + marca;
            if (!resto.isEmpty()) texto += "\n\n" + resto;
        }
    } else {
        // An ORDER BY of a previous pass is cut and rebuilt.
        const int m = texto.indexOf(marca);
        const int ordem = texto.indexOf(" ORDER BY ", m);
        if (ordem >= 0) texto = texto.left(m) + marca;
    }
    if (!OrdenacaoCxGrid.isEmpty()) texto.replace(marca, marca + " ORDER BY " + OrdenacaoCxGrid + "  ");
    if (texto != q.sql().text()) {
        // Keep the bound values: the parameters stay the same names.
        const db::Params guardados = q.params();
        q.sql().setText(texto);
        for (const QString& n : guardados.names())
            if (db::Param* p = q.params().find(n)) p->setValue(guardados.find(n)->value());
    }
}

TF_Titulo_Receber_Novo_Detalhe* TF_Titulo_Receber_Novo::detalhe() {
    if (!detalhe_) {
        detalhe_ = new TF_Titulo_Receber_Novo_Detalhe(this);
        F_Titulo_Receber_Novo_Detalhe = detalhe_;
        // What the list's opening gives an editor that exists: the commissions of its title.
        detalhe_->reabreComissoes();
    }
    return detalhe_;
}

TF_Titulo_Receber_Inconsistencias* TF_Titulo_Receber_Novo::inconsistencias() {
    if (!inconsistencias_) inconsistencias_ = new TF_Titulo_Receber_Inconsistencias(this);
    return inconsistencias_;
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(db::Query& q) {
    for (const char* c : {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
                          "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
                          "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00");
    for (const char* c : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.0000");
    // The list's money columns mark a negative amount with the currency.
    for (const char* c : {"VALOR", "VALOR_CANCELADO", "VALOR_RECEBIDO_GRID", "VALOR_ATUALIZADO"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat(",0.00;-R$ ,0.00");
    // Dates of the title read as dates whatever the computed columns beside them.
    for (const char* c : {"DATA_APROVA", "DATA_CRIACAO"})
        if (db::Field* f = q.findField(c)) f->setDataType(db::FieldType::DateTime);
    if (detalhe_) detalhe_->reabreComissoes();  // an editor not yet made has nothing to reopen
}

// --- Search and filter bar ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::normalizaBoletoGerado() {
    if (ComboBox1->itemIndex() != 20) return;
    const QString t = Word_Search->text().trimmed().toLower();
    if (t == "sim") Word_Search->setText("Sim");
    else if (t == "não" || t == "nao") Word_Search->setText("Não");
}

void TF_Titulo_Receber_Novo::B_PesquisaClick() {
    if (!Word_Search->text().trimmed().isEmpty()) normalizaBoletoGerado();
    vSelecao = false;
    ui::HourglassCursor cursor;
    Q_Titulo_Receber->close();
    Q_Titulo_Receber->setSql(sql_anterior);
    Q_Titulo_Receber->paramByName("EMPRESA").setValue(DBLookupComboBox1->keyValue().isValid()
                                                          ? DBLookupComboBox1->keyValue()
                                                          : QVariant(0));
    Q_Titulo_Receber->paramByName("CHAVE").setValue(0);
    Q_Titulo_Receber->paramByName("ABERTO").setValue(CheckBox1->isChecked() ? "S" : "N");
    Q_Titulo_Receber->paramByName("LIQUIDADO").setValue(CheckBox2->isChecked() ? "S" : "N");
    Q_Titulo_Receber->paramByName("VENCIDO").setValue(CheckBox3->isChecked() ? "S" : "N");
    modoGrade(!ToggleSwitchFiltros->isChecked());
    Q_Titulo_Receber->open();
}

void TF_Titulo_Receber_Novo::modoGrade(bool servidor) {
    // In grid mode a click on a column title goes back to the server as the list's ORDER BY, so a long list is
    // never sorted in memory; with the filter options on, the rows at hand are sorted and filtered (the filter
    // row under the titles) by the grid itself.
    view_TituloReceber->setFilterRowVisible(!servidor);
    if (!servidor) {
        view_TituloReceber->onSortingChanged = nullptr;
        return;
    }
    view_TituloReceber->onSortingChanged = [this](ui::GridView& v, int coluna, Qt::SortOrder ordem) {
        if (coluna < 0 || coluna >= v.columnCount()) return;
        view_TituloReceberSortingChanged({v.column(coluna).fieldName}, {ordem == Qt::DescendingOrder});
    };
}

void TF_Titulo_Receber_Novo::ComboBox1Change() {
    Word_Search->clear();
    Word_Search->setVisible(true);
    pnlPeriodo->setVisible(false);
    const int i = ComboBox1->itemIndex();
    if (i == 1 || (i >= 6 && i <= 11) || i == 14 || i == 17) {
        ComboBox2->setItems({"=", "<", "<=", ">", ">=", "<>"});
    } else if (i == kNumCampos - 1) {
        ComboBox2->setItems({"Entre"});
        edtDataInicial->setDate(DataHoraServidor().date());
        edtDataFinal->setDate(DataHoraServidor().date());
        Word_Search->setVisible(false);
        pnlPeriodo->setVisible(true);
    } else {
        ComboBox2->setItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    }
    ComboBox2->setItemIndex(0);
}

void TF_Titulo_Receber_Novo::CliqueCheck(ui::CheckBox* clicado) {
    if (CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked()) return;
    (clicado == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

void TF_Titulo_Receber_Novo::DBLookupComboBox1Click() {
    if (!Q_Titulo_Receber->active()) return;
    Q_Titulo_Receber->close();
    Q_Titulo_Receber->paramByName("EMPRESA").setValue(DBLookupComboBox1->keyValue());
    Q_Titulo_Receber->open();
}

void TF_Titulo_Receber_Novo::view_TituloReceberSortingChanged(const QStringList& campos, const QList<bool>& desc) {
    if (campos.isEmpty()) return;
    QStringList partes;
    for (int i = 0; i < campos.size(); ++i) {
        // Only the list's own columns order it.
        if (!Q_Titulo_Receber->findField(campos[i])) continue;
        partes << (campos[i] + (i < desc.size() && desc[i] ? " DESC " : " ASC"));
    }
    if (partes.isEmpty()) return;
    OrdenacaoCxGrid = partes.join(",");
    Q_Titulo_Receber->close();
    Q_Titulo_Receber->open();
}

// --- Marks --------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::MarcaTodosTitulos(int marca) {
    db::Query& q = *Q_Titulo_Receber;
    if (!q.active()) return;
    for (int i = 0; i < view_TituloReceber->displayedRowCount(); ++i) {
        q.setRecNo(view_TituloReceber->displayedQueryRow(i) + 1);
        vSelecao = true;
        q.edit();
        q.fieldByName("check").setValue(marca);
        q.post();
    }
    // Each mark post clears the flag after it: none is left raised for the next real save.
    vSelecao = false;
}

void TF_Titulo_Receber_Novo::InverteSelecaoTitulos() {
    db::Query& q = *Q_Titulo_Receber;
    if (!q.active()) return;
    for (int i = 0; i < view_TituloReceber->displayedRowCount(); ++i) {
        q.setRecNo(view_TituloReceber->displayedQueryRow(i) + 1);
        vSelecao = true;
        q.edit();
        q.fieldByName("check").setValue(q.fieldByName("check").asString() == "0" ? 1 : 0);
        q.post();
    }
    vSelecao = false;
}

int TF_Titulo_Receber_Novo::QuantidadeSelecionados() {
    int n = 0;
    const int col = view_TituloReceber->columnOfField("check");
    for (int i = 0; i < view_TituloReceber->displayedRowCount(); ++i)
        if (view_TituloReceber->displayedText(i, col) == "1") ++n;
    return n;
}

int TF_Titulo_Receber_Novo::QuantidadeSemBoleto() {
    int n = 0;
    const int col = view_TituloReceber->columnOfField("check");
    for (int i = 0; i < view_TituloReceber->displayedRowCount(); ++i) {
        if (view_TituloReceber->displayedText(i, col) == "1" &&
            view_TituloReceber->displayedText(i, view_TituloReceber->columnOfField("QTDE_BOLETOS")) == "0")
            ++n;
    }
    return n;
}

void TF_Titulo_Receber_Novo::GeradoButtonClick() {
    if (Q_Titulo_Receber->isEmpty()) return;
    if (Q_Titulo_Receber->fieldByName("GERADO").asString() != "Não" ||
        Q_Titulo_Receber->fieldByName("QTDE_INCONSISTENCIAS").asFloat() <= 0)
        return;
    inconsistencias()->showModal();
}

// --- The title record -----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::B_NovoClick() {
    detalhe()->b_parcela->setEnabled(true);
    detalhe()->NovoRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick() {
    if (!Q_Titulo_Receber->active() || Q_Titulo_Receber->isEmpty()) return;
    detalhe()->b_parcela->setEnabled(false);
    detalhe()->AlteraRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick() {
    if (!Q_Titulo_Receber->active() || Q_Titulo_Receber->isEmpty()) return;
    detalhe()->ExcluiRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(db::Query& q) {
    q.fieldByName("CHAVE").setValue(ProximoSequencial("KORVA_FIN.SQ_TITULO_RECEBER"));
    const QVariant escolhida = DBLookupComboBox1->keyValue();
    const QVariant empresa = escolhida.isValid() && escolhida.toDouble() != 0 ? escolhida : EmpresaAtual();
    q.fieldByName("CODIGO_EMPRESA").setValue(empresa);
    q.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(empresa);
    if (!vendas::notaFaturadaAtual().existe) detalhe()->LocalExit();
    q.fieldByName("ORIGEM").setValue("D");
    q.fieldByName("MANUAL").setValue(1);
    q.fieldByName("SITUACAO_APROVACAO").setValue("P");
    q.fieldByName("DESCRICAO_SITUACAO_APROVACAO").setValue("Pendente");
    q.fieldByName("CODIGO_INDICE").setValue(
        escalar("SELECT CODIGO_INDICE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}));
    q.fieldByName("DATA_EMISSAO").setValue(QDateTime(db::serverToday(), QTime(0, 0)));
    const QVariant especie = escalar("SELECT MAX(codigo_especie) FROM KORVA_FIN.ESPECIE_TITULO");
    q.fieldByName("CODIGO_ESPECIE").setValue(especie);
    q.fieldByName("DESCRICAO_ESPECIE_TITULO")
        .setValue(escalar("SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C", {{"C", especie}}));
    q.fieldByName("VALOR_FECHAMENTO_CAMBIO").setValue(0);
    const QVariant cifra = escalar(
        "SELECT I.CIFRA FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA C WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL");
    if (cifra.isValid() && !cifra.isNull()) q.fieldByName("CIFRA_MOEDA_NACIONAL").setValue(cifra);
    q.fieldByName("NUMERO_TITULO_BANCO").setValue(".");
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit(db::Query&) {
    if (!detalhe_) return;
    ui::DBRadioGroup* g = detalhe_->MovrenDBRadioGroup1;
    const int n = int(g->items().size());
    for (int i : {2, 3, 4}) g->setItemEnabled(i, false);
    if (n == 7) g->setItemEnabled(5, false);
    if (detalhe_->isVisible() && Q_Titulo_Receber->fieldByName("ORIGEM").asString() == "F") {
        g->setItemEnabled(0, false);
        g->setItemEnabled(1, false);
        if (n == 7) g->setItemEnabled(6, false);
    }
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::Query& q) {
    // A post that only changes the mark runs no rule.
    if (vSelecao) return;
    const db::Field& marca = q.fieldByName("check");
    if (q.state() == db::DataSetState::Edit && marca.oldValue().toString() != marca.value().toString()) {
        // A click on one title's "Gerar" box: the after-save work (note link, due-date move) is skipped too.
        vSelecao = true;
        return;
    }
    const bool inserindo = q.state() == db::DataSetState::Insert;
    if (inserindo) q.fieldByName("MANUAL").setValue(q.fieldByName("ORIGEM").asString() == "D" ? 1 : 0);
    q.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(BuscaValor("KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", {},
                             q.fieldByName("CODIGO_ESPECIE").value()));
    detalhe()->Q_ParametrosFin->close();
    detalhe()->Q_ParametrosFin->paramByName("EMPRESA").setValue(q.fieldByName("CODIGO_EMPRESA").value());
    detalhe()->Q_ParametrosFin->open();
    if (inserindo && !vendas::faturamentoNotaSaidaExiste() && q.fieldByName("ORIGEM").asString() == "F")
        rejeita("Não é possível incluir títulos com a Origem Faturamento!", ui::MessageKind::Information);
    const QVariant nome = escalar("SELECT Razao_Social FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                  {{"C", q.fieldByName("CODIGO_CLIENTE").value()}});
    q.fieldByName("DESCRICAO_TITULO")
        .setValue(!q.fieldByName("CODIGO_CLIENTE").isNull() && nome.isValid()
                      ? nome
                      : escalar("SELECT Descricao FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E",
                                {{"E", q.fieldByName("CODIGO_EMPENHO").value()}}));
    // The due-date move posts again what the post before judged: the cost object it may have cleared would
    // now be refused.
    if (!reposting_) regrasPlanoContas(q);
    q.fieldByName("TIPO_COBRANCA")
        .setValue(escalar("SELECT TIPO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                          {{"E", q.fieldByName("ID_ESPECIE_COBRANCA").value()}}));
    detalhe()->ValidaContaCorrente();
    detalhe()->pnlCorrespondente->setVisible(!vazioOuZero(q.fieldByName("SEQ_CONTA_CORRESPONDENTE")));
    verificaAdiantamento(q);
    regrasEntidades(q);
    regraEmissao(q);
    if (q.fieldByName("ORIGEM").asString() != "F") {
        if (q.fieldByName("USUARIO_APROVA").asString().trimmed().isEmpty() &&
            !q.fieldByName("USUARIO_CRIACAO").asString().trimmed().isEmpty())
            q.fieldByName("USUARIO_APROVA").setValue(q.fieldByName("USUARIO_CRIACAO").value());
        if (q.fieldByName("DATA_APROVA").isNull() && !q.fieldByName("DATA_CRIACAO").isNull())
            q.fieldByName("DATA_APROVA").setValue(q.fieldByName("DATA_CRIACAO").value());
    }
}

void TF_Titulo_Receber_Novo::regrasPlanoContas(db::Query& q) {
    const int unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    const bool inserindo = q.state() == db::DataSetState::Insert;
    const QVariant conta = q.fieldByName("CODIGO_EMPENHO").value();
    const QVariant tipoGrupo = escalar(
        "SELECT G.TIPO FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G\n"
        " WHERE E.CODIGO_EMPENHO = :E AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO",
        {{"E", conta}});
    if (tipoGrupo.toString() != "R" && tipoGrupo.toString() != "I")
        rejeita(unificado == 1 ? "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                               : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    const bool obrigatorio = detalhe()->Q_ParametrosFin->active() && !detalhe()->Q_ParametrosFin->isEmpty() &&
                             detalhe()->Q_ParametrosFin->fieldByName("OBRIGATORIO_OBJETO_CUSTO").asInteger() == 1;
    db::Field& objeto = q.fieldByName("CODIGO_OBJETO_CUSTO");
    if (unificado == 1) {
        // The account's chart data, read without the field handling of the editor's check: the cost object is
        // judged as typed and cleared only afterwards.
        db::Query& cc = *detalhe()->Q_ContaContabil;
        cc.close();
        cc.paramByName("CONTA").setValue(conta);
        cc.paramByName("EMPRESA").setValue(q.fieldByName("CODIGO_EMPRESA").value());
        cc.open();
        const bool temLinha = cc.active() && !cc.isEmpty();
        if (temLinha && cc.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() >= 1) {
            if (inserindo && obrigatorio && vazioOuZero(objeto)) rejeita("Objeto de Custo Obrigatório");
            const int permitido =
                escalar("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C, KORVA_GER.OBJETO_CUSTO O\n"
                        " WHERE C.CODIGO_CONTA_CONTABIL = :C AND C.CODIGO_OBJETO_CUSTO = :O\n"
                        "   AND O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1",
                        {{"C", cc.fieldByName("CODIGO_CONTA_CONTABIL").value()},
                         {"O", objeto.isNull() ? QVariant(0) : objeto.value()}})
                    .toInt();
            if (permitido == 0)
                rejeita("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        }
        if (temLinha && cc.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 0) {
            objeto.clear();
            q.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        }
        if (!conta.isNull()) {
            const int valida = escalar(
                "SELECT COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C\n"
                " WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                "   AND C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
                "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
                "                                                      WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))\n"
                "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0",
                {{"E", conta}, {"EMP", q.fieldByName("CODIGO_EMPRESA").value()}}).toInt();
            if (valida == 0)
                rejeita("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                        "É necessário configurá-la no cadastro de Plano de Contas! ");
        }
    } else if (inserindo && obrigatorio && vazioOuZero(objeto)) {
        rejeita("Objeto de Custo Obrigatório");
    }
}

void TF_Titulo_Receber_Novo::verificaAdiantamento(db::Query& q) {
    const QVariant adiantamento =
        escalar("SELECT ID_ADIANTAMENTO_FORNECEDOR FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :S",
                {{"S", q.fieldByName("CHAVE").value()}});
    id_adiantamento_fornecedor = adiantamento.toDouble();
    if (!adiantamento.isValid() || adiantamento.isNull()) return;
    const db::ResultSet r = conexao().select(
        "SELECT ROUND(NVL((SELECT SUM(V.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA V\n"
        "                   WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0), 2) AS VALOR_PAGO,\n"
        "       NVL((SELECT SUM(T.VALOR) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO R, KORVA_FIN.TITULO_RECEBER T\n"
        "             WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR\n"
        "               AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "               AND R.SEQUENCIAL_TITULO_RECEBER <> :S), 0) AS TOTAL_TITULO,\n"
        "       A.VALOR_ADIANTAMENTO, A.DATA_CRIACAO\n"
        "  FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :A",
        {{"S", q.fieldByName("CHAVE").value()}, {"A", adiantamento}});
    if (r.rows.isEmpty()) return;
    const auto& l = r.rows.first();
    const double pago = l[0].toDouble(), total = l[1].toDouble(), valorAdiantamento = l[2].toDouble();
    const double valor = q.fieldByName("VALOR").asFloat();
    if (arredonda2(pago + total + valor) > arredonda2(valorAdiantamento)) {
        const QString data = l[3].isNull() ? QString() : db::fromJulian(l[3].toDouble()).toString("dd/MM/yyyy");
        rejeita("Este título pertence a um Adiantamento de Fornecedores do dia " + data +
                ".A somatória dos ressarcimentos: " + db::formatFloat("####0.00", total + valor) +
                " com valor compensado :" + db::formatFloat("####0.00", pago) +
                ", ultrapassa o valor do adiantamento:" + db::formatFloat("####0.00", valorAdiantamento) +
                ". Por Favor, verifique!");
    }
}

void TF_Titulo_Receber_Novo::regrasEntidades(db::Query& q) {
    struct Parte {
        const char* campo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* texto;
    } partes[] = {
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "KORVA_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente"},
        {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "KORVA_FIN.CLIENTE", "CODIGO_CLIENTE", "Emitente"},
        {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "KORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
         "Agente"},
    };
    for (const Parte& p : partes) {
        const db::Field& f = q.fieldByName(p.campo);
        if (vazioOuZero(f) || q.fieldByName(p.nome).asString().trimmed().isEmpty()) continue;
        const QVariant entidade = BuscaValor(p.tabela, "ID_ENTIDADE", p.chave, {}, f.value());
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            rejeita(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                        .arg(p.texto));
    }
}

void TF_Titulo_Receber_Novo::regraEmissao(db::Query& q) {
    if (q.state() != db::DataSetState::Insert || !q.fieldByName("ORIGEM").asString().startsWith('D')) return;
    const QVariant dias = escalar(
        "SELECT VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'");
    if (dias.toDouble() <= 0) return;
    const QDate hoje = db::serverToday();
    const QDate primeiro = hoje.addDays(-qint64(dias.toDouble()));
    const QDate emissao = q.fieldByName("DATA_EMISSAO").asDateTime().date();
    if (emissao.isValid() && emissao >= primeiro && emissao <= hoje) {
        detalhe()->MovrenDBDateTimeEdit1->setReadOnly(true);
        return;
    }
    ui::showMessage("Data de Emissão não permitida!\r Informe uma data entre " + primeiro.toString("dd/MM/yyyy") +
                        " e " + hoje.toString("dd/MM/yyyy"),
                    ui::MessageKind::Warning, "Atenção");
    throw ui::Abort();
}

// A mark lives in the list alone: once posted it becomes part of the row as read. Left as a pending change,
// the next save of a title would write every marked title back as the list read it (undoing what changed
// them since), and a change of a marked title would pass for a click on its box and skip the rules.
void TF_Titulo_Receber_Novo::fixaMarca(db::Query& q) {
    if (q.pendingCount() != 1) return;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        if (f.fieldName().compare("check", Qt::CaseInsensitive) != 0 && f.oldValue() != f.value()) return;
    }
    q.commitUpdates();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::Query& q) {
    struct Limpa {
        bool& v;
        ~Limpa() { v = false; }
    } limpa{vSelecao};
    if (vSelecao) fixaMarca(q);
    if (vSelecao || reposting_) return;
    id_adiantamento_fornecedor = 0;
    vinculaNota(q);
    if (ValorConfiguracao("UTILIZA_REPLICACAO_DADOS").toInt() == 1 && !q.fieldByName("CODIGO_EMPRESA").isNull()) {
        HabilitaCampo(detalhe()->DBE_Empresa, false);
        detalhe()->b_empresa->setEnabled(false);
    }
    detalhe()->old_banco = q.fieldByName("CODIGO_BANCO").asFloat();
    detalhe()->old_conta = q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    // Due-date extension: a date the company does not accept moves to the next one it does, and the title
    // is posted again on the new date (its rules run once more, all but the account's).
    const QVariant vencimento = q.fieldByName("DATA_VENCIMENTO").value();
    if (vencimento.isNull()) return;
    const QVariant novo = escalar("SELECT KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:E, :D) FROM DUAL",
                                  {{"E", q.fieldByName("CODIGO_EMPRESA_LOCAL").value()}, {"D", vencimento}});
    const QDate nova = novo.isNull() ? QDate() : db::fromJulian(novo.toDouble()).date();
    if (nova.isValid() && nova != q.fieldByName("DATA_VENCIMENTO").asDateTime().date()) {
        struct Reposta {
            bool& v;
            ~Reposta() { v = false; }
        } reposta{reposting_};
        reposting_ = true;
        q.edit();
        q.fieldByName("DATA_VENCIMENTO").setValue(QDateTime(nova, QTime(0, 0)));
        q.post();
    }
}

void TF_Titulo_Receber_Novo::vinculaNota(db::Query& q) {
    const QVariant chave = q.fieldByName("CHAVE").value();
    QVariant notaAvulsa = vendas::notaAvulsaAtual();
    if (!notaAvulsa.isValid() && NotaAvulsaAberta && NotaAvulsaAberta() && vSeqNotaSaida > 0) notaAvulsa = vSeqNotaSaida;
    const vendas::NotaFaturada faturada = vendas::notaFaturadaAtual();
    if (avulsa && notaAvulsa.isValid()) {
        q.applyUpdates();
        q.commitUpdates();
        conexao().execute(
            "BEGIN\n"
            "  INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
            "    SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
            "  SELECT KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, NULL, :N FROM DUAL\n"
            "   WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
            "                     WHERE R.SEQUENCIAL_TITULO_RECEBER = :T AND R.SEQUENCIAL_NOTA_SAIDA = :N);\n"
            "END;",
            {{"T", chave}, {"N", notaAvulsa}});
    } else if (faturada.existe && !avulsa) {
        q.applyUpdates();
        q.commitUpdates();
        conexao().execute(
            "UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :P\n"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :T AND SEQUENCIAL_NOTA_SAIDA = :N",
            {{"T", chave}, {"N", faturada.sequencialNotaSaida}, {"P", faturada.sequencialPedido}});
        if (conexao().changes() == 0)
            conexao().execute(
                "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
                "  SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
                "VALUES (KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, :P, :N)",
                {{"T", chave}, {"N", faturada.sequencialNotaSaida}, {"P", faturada.sequencialPedido}});
    }
}

void TF_Titulo_Receber_Novo::VinculaTitulosNotaPedido(double nota, double pedido) {
    const QVariant ped = pedido == 0 ? QVariant() : QVariant(pedido);
    const db::ResultSet r = conexao().select("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 33 ORDER BY NUMERO");
    for (const auto& l : r.rows) {
        conexao().execute(
            "UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :P\n"
            " WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SEQUENCIAL_TITULO_RECEBER = :T",
            {{"P", ped}, {"N", nota}, {"T", l[0]}});
        if (conexao().changes() == 0)
            conexao().execute(
                "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
                "  SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
                "VALUES (KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, :P, :N)",
                {{"P", ped}, {"N", nota}, {"T", l[0]}});
    }
}

void TF_Titulo_Receber_Novo::Abre(const QVariant& empresa, const QVariant& chave, const QString& aberto,
                                  const QString& liquidado, const QString& vencido) {
    Q_Titulo_Receber->close();
    Q_Titulo_Receber->paramByName("EMPRESA").setValue(empresa);
    Q_Titulo_Receber->paramByName("CHAVE").setValue(chave);
    Q_Titulo_Receber->paramByName("ABERTO").setValue(aberto);
    Q_Titulo_Receber->paramByName("LIQUIDADO").setValue(liquidado);
    Q_Titulo_Receber->paramByName("VENCIDO").setValue(vencido);
    Q_Titulo_Receber->open();
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& msg, double sequencial) {
    conexao().execute(
        "INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER,\n"
        " MENSAGEM) VALUES (KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :S, :M)",
        {{"S", sequencial}, {"M", msg}});
}

void TF_Titulo_Receber_Novo::abreConsulta(double empresa, double chave) {
    Q_Titulo_Receber->close();
    Q_Titulo_Receber->paramByName("EMPRESA").setValue(empresa);
    Q_Titulo_Receber->paramByName("CHAVE").setValue(chave);
    Q_Titulo_Receber->paramByName("ABERTO").setValue("S");
    Q_Titulo_Receber->paramByName("LIQUIDADO").setValue("S");
    Q_Titulo_Receber->paramByName("VENCIDO").setValue("S");
    Q_Titulo_Receber->open();
}

void TF_Titulo_Receber_Novo::ConsultaTituloSomenteLeitura(QWidget* dono, double empresa, double chave) {
    TF_Titulo_Receber_Novo lista(dono);
    lista.abreConsulta(empresa, chave);
    TF_Titulo_Receber_Novo_Detalhe& d = *lista.detalhe();
    d.Novo1->setVisible(false);
    d.b_parcela->setVisible(false);
    d.Grava1->setVisible(false);
    // The editor opens on the title as for a change, but its show and tabs keep every control locked and
    // its closing offers no save.
    d.consultaSomenteLeitura(true);
    lista.B_AlteraClick();
}

void TF_Titulo_Receber_Novo::ConsultaListaSomenteLeitura(QWidget* dono, double empresa, double chave) {
    TF_Titulo_Receber_Novo lista(dono);
    lista.abreConsulta(empresa, chave);
    lista.somenteLeitura_ = true;
    lista.showModal();
}

// --- Reports ------------------------------------------------------------------------------------------------

namespace {

// The one-title report "Título a Receber Manual".
class RelatorioTituloManual : public RelatorioPadrao {
  public:
    explicit RelatorioTituloManual(db::Query* dados) {
        Report.documentTitle = "Título a Receber Manual";
        Report.page.paper = report::PaperSize::letter();
        setDataSet(dados);
        QRLabel1->text = "Título a Receber Manual";
        report::Band& d = Report.detail();
        d.height = 150;
        struct Linha {
            const char* rotulo;
            const char* campo;
        } linhas[] = {{"Chave", "CHAVE"},          {"Número", "NUMERO_TITULO"},      {"Local", "LOCAL"},
                      {"Empresa", "EMPRESA"},       {"Espécie", "ESPECIE"},           {"Cliente", "CLIENTE"},
                      {"Emitente", "EMITENTE"},     {"Agente", "AGENTE"},             {"Conta", "CONTA"},
                      {"Banco", "BANCO"},           {"Conta Corrente", "CONTA_CORRENTE"}, {"Emissão", "DATA_EMISSAO"},
                      {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"}, {"Vencimento", "DATA_VENCIMENTO"},
                      {"Moeda", "MOEDA"},           {"Valor", "VALOR"},               {"Multa", "MULTA"},
                      {"Mora Diária", "MORA_DIARIA"}, {"Desconto", "DESCONTO"},       {"Data Desconto", "DATA_DESCONTO"},
                      {"Abatimento", "ABATIMENTO"}, {"Valor Atualizado", "VALOR_ATUALIZADO"},
                      {"Criação", "CRIACAO"},       {"Observação", "OBSERVACAO"}};
        double top = 2;
        int i = 0;
        for (const Linha& l : linhas) {
            d.addLabel(QStringLiteral("lbl%1").arg(i), 5, top, 45, 5, QString::fromUtf8(l.rotulo) + ":");
            d.addDBText(QStringLiteral("db%1").arg(i), 52, top, 140, 5, l.campo,
                        QString(l.campo).startsWith("VALOR") || QString(l.campo) == "MULTA" ||
                                QString(l.campo) == "DESCONTO" || QString(l.campo) == "ABATIMENTO"
                            ? ",0.00"
                            : QString());
            top += 6;
            ++i;
        }
        QRLabel4->text = "Usuário: " + UsuarioBanco();
    }
};

const char* kSqlRelatorio = R"SQL(SELECT T.SEQUENCIAL_TITULO_RECEBER AS CHAVE, T.NUMERO_TITULO,
 '(' || TO_CHAR(T.CODIGO_EMPRESA_LOCAL, 'fm00') || ') ' || EL.RAZAO_SOCIAL AS LOCAL,
 '(' || TO_CHAR(T.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL AS EMPRESA,
 ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO AS ESPECIE, T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL AS CLIENTE,
 T.CODIGO_CLIENTE_EMITENTE || ' - ' || EM.RAZAO_SOCIAL AS EMITENTE,
 T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL AS AGENTE, T.CODIGO_EMPENHO || ' - ' || EP.DESCRICAO AS CONTA,
 T.CODIGO_BANCO || ' - ' || B.NOME AS BANCO, CC.NUMERO_CONTA || ' - ' || CC.NOME AS CONTA_CORRENTE,
 T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, I.DESCRICAO AS MOEDA, T.VALOR, T.MULTA,
 T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, T.ABATIMENTO,
 CASE WHEN NVL(T.CODIGO_INDICE, CFG.MOEDA_NACIONAL) <> CFG.MOEDA_NACIONAL
        THEN (T.VALOR - ROUND(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE,
              T.CODIGO_INDICE), 2)) * NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 0)
      ELSE KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END AS VALOR_ATUALIZADO,
 T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') AS CRIACAO, T.OBSERVACAO,
 'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, 'ddmmyyyy_hh24miss') AS ARQUIVO
FROM KORVA_FIN.TITULO_RECEBER T
 CROSS JOIN (SELECT MAX(MOEDA_NACIONAL) AS MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA) CFG
 LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 LEFT JOIN KORVA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
 LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
 LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
 LEFT JOIN KORVA_FIN.CLIENTE EM ON EM.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE
 LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
 LEFT JOIN KORVA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO
 LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
 LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
 LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE)SQL";

// The printed list "Listagem de Títulos a Receber".
class RelatorioListagemTitulos : public RelatorioPadrao {
  public:
    RelatorioListagemTitulos(db::Query* dados, const QString& empresa, bool abertos, bool liquidados, bool vencidos) {
        Report.documentTitle = "Listagem de Títulos a Receber";
        setDataSet(dados);
        QRLabel1->text = "Listagem de Títulos a Receber  " + empresa;
        report::Band& h = Report.columnHeader();
        report::Band& d = Report.detail();
        report::Band& s = Report.summary();
        h.height = 10;
        d.height = 5;
        s.height = 8;
        h.addLabel("lblStatus", 0, 0, 190, 4,
                   QString("[%1] Abertos  [%2] Liquidados  [%3] Vencidos")
                       .arg(abertos ? "X" : " ", liquidados ? "X" : " ", vencidos ? "X" : " "));
        struct Coluna {
            const char* titulo;
            const char* campo;
            double largura;
            bool valor;
        } colunas[] = {{"Emp.", "CODIGO_EMPRESA", 9, false},        {"Chave", "CHAVE", 13, false},
                       {"Esp.", "CODIGO_ESPECIE", 9, false},        {"Número", "NUMERO_TITULO", 21, false},
                       {"Favorecido", "DESCRICAO_TITULO", 45, false}, {"Emissão", "DATA_EMISSAO", 17, false},
                       {"Vencimento", "DATA_VENCIMENTO", 18, false}, {"Vr. Original", "VALOR", 19, true},
                       {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 19, true},
                       {"Vr. Atualizado", "VALOR_ATUALIZADO", 20, true}};
        // Titles, rows and totals in the list's small print, each text a millimetre short of its column so
        // that neighbours never meet; a payee's name too long for its column goes on to a second line.
        report::FontSpec normal;
        normal.sizePt = 8;
        report::FontSpec negrito = normal;
        negrito.bold = true;
        const double folga = 1;
        double x = 0;
        int i = 0;
        for (const Coluna& c : colunas) {
            const double w = c.largura - folga;
            report::Element& t = h.addLabel(QStringLiteral("h%1").arg(i), x, 5, w, 4, QString::fromUtf8(c.titulo));
            t.font = negrito;
            report::Element& v = QByteArray(c.campo) == "DESCRICAO_TITULO"
                                     ? d.addDBMemo(QStringLiteral("d%1").arg(i), x, 0, w, 4, c.campo)
                                     : d.addDBText(QStringLiteral("d%1").arg(i), x, 0, w, 4, c.campo,
                                                   c.valor ? ",0.00" : QString());
            v.font = normal;
            if (c.valor) {
                t.align = v.align = report::Align::Right;
                report::Element& soma = s.addSum(QStringLiteral("s%1").arg(i), x, 2, w, 4, c.campo, ",0.00");
                soma.align = report::Align::Right;
                soma.font = negrito;
            }
            x += c.largura;
            ++i;
        }
        s.addLabel("lblTotal", 0, 2, 30, 4, "Total");
        QRLabel4->text = UsuarioBanco().trimmed();
    }
};

}  // namespace

report::Document TF_Titulo_Receber_Novo::RelatorioTitulo(const QDateTime& Data, double Chave) {
    db::Query q;
    q.setSql(kSqlRelatorio);
    q.paramByName("HOJE").setValue(QDateTime(Data.date(), QTime(0, 0)));
    q.paramByName("CHAVE").setValue(Chave);
    q.open();
    if (q.isEmpty()) return {};
    RelatorioTituloManual r(&q);
    return r.Gera();
}

void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDateTime& Data, double Chave) {
    db::Query q;
    q.setSql(kSqlRelatorio);
    q.paramByName("HOJE").setValue(QDateTime(Data.date(), QTime(0, 0)));
    q.paramByName("CHAVE").setValue(Chave);
    q.open();
    if (q.isEmpty()) {
        if (GeraArquivo == 0) ui::showMessage("Não Existe dados para ser impresso.", ui::MessageKind::Information);
        return;
    }
    RelatorioTituloManual r(&q);
    if (GeraArquivo != 1) {
        TF_Preview preview(this);
        preview.Execute(r.Report);
        return;
    }
    // The report goes to a private temporary file, never to the working folder, and is removed after.
    const QString nome = q.fieldByName("ARQUIVO").asString() + ".PDF";
    QTemporaryFile arquivo(QDir::tempPath() + "/tr_aprovacao_XXXXXX.pdf");
    arquivo.setAutoRemove(true);
    if (!arquivo.open()) throw std::runtime_error("Não foi possível criar o arquivo do relatório de aprovação.");
    arquivo.close();
    report::renderPdf(r.Gera(), arquivo.fileName());
    QFile f(arquivo.fileName());
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Não foi possível ler o relatório de aprovação.");
    const QByteArray pdf = f.readAll();
    f.close();
    conexao().execute(
        "BEGIN\n"
        "  UPDATE KORVA_FIN.TITULO_RECEBER_ANEXO SET nome_relatorio = :NOME, relatorio_aprovacao = :PDF\n"
        "   WHERE sequencial_titulo_receber = :S;\n"
        "  INSERT INTO KORVA_FIN.TITULO_RECEBER_ANEXO (id_titulo_receber_anexo, sequencial_titulo_receber,\n"
        "    nome_relatorio, relatorio_aprovacao)\n"
        "  SELECT KORVA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :S, :NOME, :PDF FROM DUAL\n"
        "   WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_ANEXO A WHERE A.sequencial_titulo_receber = :S);\n"
        "  COMMIT;\n"
        "END;",
        {{"NOME", nome}, {"PDF", pdf}, {"S", Chave}});
}

report::Document TF_Titulo_Receber_Novo::RelatorioListagem() {
    RelatorioListagemTitulos r(Q_Titulo_Receber, DBLookupComboBox1->currentText(), CheckBox1->isChecked(),
                               CheckBox2->isChecked(), CheckBox3->isChecked());
    return r.Gera();
}

void TF_Titulo_Receber_Novo::B_PrintClick() {
    TF_EntryGrid2::B_PrintClick();
    Q_Titulo_Receber->disableControls();
    struct Volta {
        db::Query* q;
        ~Volta() { q->enableControls(); }
    } volta{Q_Titulo_Receber};
    if (!OrdenacaoCxGrid.isEmpty()) {
        Q_Titulo_Receber->close();
        Q_Titulo_Receber->open();
    }
    RelatorioListagemTitulos r(Q_Titulo_Receber, DBLookupComboBox1->currentText(), CheckBox1->isChecked(),
                               CheckBox2->isChecked(), CheckBox3->isChecked());
    TF_Preview preview(this);
    preview.Execute(r.Report);
}

// --- Export -------------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::b_exportarClick() {
    // A save dialog: the file to write is usually a new one.
    ui::FileDialogOptions o;
    o.filter = "*.csv";
    const QString escolhido = ui::saveFileName(o);
    if (escolhido.isNull()) return;
    if (escolhido.trimmed().isEmpty()) rejeita("ATENÇÃO: Escolha um arquivo de saída válido !");
    if (!Q_Titulo_Receber->active() || Q_Titulo_Receber->isEmpty())
        rejeita("Não há dados para serem gerados !", ui::MessageKind::Information);
    // ".csv" only when the name lacks it.
    const QString nome = escolhido.endsWith(".csv", Qt::CaseInsensitive) ? escolhido : escolhido + ".csv";
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QString("Não foi possível gravar %1").arg(nome).toStdString());
    QStringEncoder ansi("Windows-1252");
    auto escreve = [&](const QString& linha) { f.write(ansi.encode(linha + "\r\n")); };
    escreve("Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,Vencimento Original ,"
            "Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, ");
    escreve("Espécie Cobrança ");
    db::Query& q = *Q_Titulo_Receber;
    const db::Bookmark marca = q.bookmark();
    q.disableControls();
    auto ponto = [&](const char* campo) {
        return q.fieldByName(campo).isNull() ? QString() : db::roundedDecimalText(q.fieldByName(campo).asFloat(), 2);
    };
    for (q.first(); !q.eof(); q.next()) {
        QStringList c;
        for (const char* campo : {"codigo_empresa", "CHAVE", "codigo_especie", "numero_titulo", "descricao_titulo",
                                  "codigo_cliente", "codigo_empenho", "data_emissao", "data_vencimento",
                                  "data_vencimento_original"})
            c << campoCsv(q.fieldByName(campo).displayText());
        c << ponto("valor") << campoCsv(q.fieldByName("data_baixa").displayText()) << ponto("valor_recebido")
          << campoCsv(q.fieldByName("codigo_tipo_baixa").displayText());
        escreve(c.join(",") + ", ");
        escreve(campoCsv(q.fieldByName("descricao_especie_cobranca").asString()));
    }
    if (q.bookmarkValid(marca)) q.gotoBookmark(marca);
    q.enableControls();
    f.close();
    ui::showMessage("Arquivo gerado !", ui::MessageKind::Information);
}
