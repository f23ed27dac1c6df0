#include "edoc/control/edoc_impressao_boleto.h"

#include <QHBoxLayout>
#include <cmath>

#include "edoc/control/console_boleto.h"
#include "edoc/control/validacao_homologacao_boleto.h"
#include "finance/modalities/rel_divergencia_homologacao.h"
#include "finance/receivables/verificar_faixa_nosso_numero.h"
#include "framework/entry_grid5.h"
#include "framework/korva.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

bool AvisoNotificacaoExibido = false;

namespace {
const QString kErro = QStringLiteral(".:: Erro ::.");
}

TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget* owner)
    : TFilter(owner, QStringLiteral("F_eDocImpressaoBoleto")) {
    setCaption(QStringLiteral("Detalhe Nota Faturada"));
    auto* barra = static_cast<QHBoxLayout*>(ToolBar1->layout());
    b_Sair = CriaBotaoBarra(ToolBar1, barra, QStringLiteral("b_Sair"), QStringLiteral("&Sair"), {});
    b_Sair->onClick = [this](QObject*) { b_SairClick(); };
    B_ImpressaoLaser =
        CriaBotaoBarra(ToolBar1, barra, QStringLiteral("B_ImpressaoLaser"), QStringLiteral("&Impressão"), {});
    B_ImpressaoLaser->onClick = [this](QObject*) { B_ImpressaoLaserClick(); };
    B_ImpressaoLaser->setVisible(false);
    for (ui::SpeedButton* b : {B_OK, B_Cancela}) {
        b->setVisible(false);
        b->setEnabled(false);
    }

    Q_Impressao_Boleto_Laser.setSql(SqlBoletoLaser());
    Q_Impressao_Boleto_Avulsa_Laser.setSql(SqlBoletoAvulso());
    Q_Parametros.setSql(QStringLiteral(
        "SELECT /*PRG# 9070*/ VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_ParametrosFinanceiro.setSql(
        QStringLiteral("SELECT /*PRG# 9070*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX\n"
                       "  FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_DadosCedente.setSql(QStringLiteral(
        "SELECT /*PRG# 9070*/ RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF\n"
        "  FROM KORVA_FIS.EMPRESA\n"
        " WHERE CODIGO_EMPRESA = CASE WHEN (SELECT MAX(CALCULO_FATURAMENTO) FROM KORVA.CONFIG_KORVA) = "
        "'METODO_E'\n"
        "                             THEN DECODE(:EMPRESA, 1, 3, 2, 4, :EMPRESA) ELSE :EMPRESA END"));
    Q_Observacao_Banco.setSql(QStringLiteral(
        "SELECT CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 AND CC.OBSERVACAO_BOLETO IS NOT NULL THEN "
        "CC.OBSERVACAO_BOLETO\n"
        "            ELSE (SELECT B.OBSERVACAO_BOLETO FROM KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO) "
        "END OBSERVACAO_BOLETO,\n"
        "       CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 AND CC.OBSERVACAO_BOLETO IS NOT NULL\n"
        "            THEN NVL(CC.GERAR_OBS_PADRAO_VARIAVEIS, 0) ELSE 0 END GERAR_OBS_PADRAO_VARIAVEIS\n"
        "  FROM KORVA.DUAL D LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
        ":SEQUENCIAL_CONTA_CORRENTE"));
    Q_AgenciaBoleto.setSql(QStringLiteral(
        "SELECT /*PRG# 9070*/ A.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, A.DIGITO_AGENCIA "
        "DIGITO_AGENCIA_DEFAULT,\n"
        "       C.NUMERO_CONTA NUMERO_CONTA_DEFAULT, C.DIGITO DIGITO_CONTA_DEFAULT, C.PREFIXO_BOLETO "
        "PREFIXO_BOLETO_DEFAULT,\n"
        "       AR.CODIGO_AGENCIA CODIGO_AGENCIA_CORRESPONDENTE, AR.DIGITO_AGENCIA "
        "DIGITO_AGENCIA_CORRESPONDENTE,\n"
        "       CR.NUMERO_CONTA NUMERO_CONTA_CORRESPONDENTE, CR.DIGITO DIGITO_CONTA_CORRESPONDENTE,\n"
        "       CR.PREFIXO_BOLETO PREFIXO_BOLETO_CORRESPONDENTE,\n"
        "       CASE WHEN AR.POSTO_AGENCIA IS NULL THEN A.POSTO_AGENCIA WHEN A.POSTO_AGENCIA IS NULL THEN "
        "AR.POSTO_AGENCIA\n"
        "            WHEN AR.POSTO_AGENCIA > A.POSTO_AGENCIA THEN AR.POSTO_AGENCIA ELSE A.POSTO_AGENCIA END "
        "POSTO_AGENCIA\n"
        "  FROM KORVA.DUAL D\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN KORVA_FIN.AGENCIA A ON A.ID_AGENCIA = C.ID_AGENCIA\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = "
        ":SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN KORVA_FIN.AGENCIA AR ON AR.ID_AGENCIA = CR.ID_AGENCIA"));
    Q_ParametrosCobranca.setSql(
        QStringLiteral("SELECT /*PRG# 9070*/ QR_CODE_GERAR, QR_CODE_CLIENT_ID, QR_CODE_CLIENT_SECRET, "
                       "QR_CODE_CAMINHO_CERTIFICADO,\n"
                       "       QR_CODE_CAMINHO_ARQ_KEY, QR_CODE_CHAVE_PIX, IMPRIME_BOLETO\n"
                       "  FROM KORVA_FIN.PARAMETROS_COBRANCA\n"
                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_CONTA = :SEQUENCIAL_CONTA\n"
                       "   AND ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"));
    Q_Duplicata.setSql(QStringLiteral(
        "SELECT /*PRG# 9070*/ EM.RAZAO_SOCIAL EMPRESA, EM.ENDERECO || ', ' || EM.NUMERO ENDERECO_EMPRESA,\n"
        "       EM.BAIRRO BAIRRO_EMPRESA, EM.CIDADE || '-' || EM.UF || '   Fone ' || EM.TELEFONE "
        "CIDADE_FONE_EMPRESA,\n"
        "       'Insc. CNPJ: ' || EM.CGC || '   Insc. Est.: ' || EM.INSCRICAO_ESTADUAL CNPJ_INSC_EMPRESA,\n"
        "       NS.NOTA_SAIDA NUMERO_FATURA, NS.VALOR_TOTAL_NOTA VALOR_FATURA, TR.NUMERO_TITULO "
        "NUMERO_DUPLICATA,\n"
        "       CASE WHEN RL.SEQUENCIAL_NOTA_SAIDA IS NOT NULL THEN TR.VALOR ELSE NS.VALOR_TOTAL_NOTA END "
        "VALOR_DUPLICATA,\n"
        "       TR.DATA_EMISSAO, TR.DATA_VENCIMENTO, TR.DESCONTO, TR.DATA_DESCONTO,\n"
        "       NVL(CL.RAZAO_SOCIAL, CL.NOME) SACADO, CL.ENDERECO || ', ' || CL.NUMERO ENDERECO, CI.NOME "
        "CIDADE, CI.UF,\n"
        "       CL.CEP, KORVA.FORMATA_CNPJ(CL.CGC) CNPJ, CL.INSCRICAO_ESTADUAL,\n"
        "       '**' || KORVA.EXTENSO(CASE WHEN RL.SEQUENCIAL_NOTA_SAIDA IS NOT NULL THEN TR.VALOR ELSE "
        "NS.VALOR_TOTAL_NOTA END) || '**' VALOR_EXTENSO,\n"
        "       EM.LOGOTIPO,\n"
        "       'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que "
        "pagarei à ' ||\n"
        "       EM.RAZAO_SOCIAL || '., ou à sua ordem na praça e vencimento acima indicados.' MENSAGEM\n"
        "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
        "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RL\n"
        "    ON RL.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "    OR (RL.SEQUENCIAL_NOTA_SAIDA IS NULL AND RL.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)\n"
        "  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RL.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = KORVA.SO_NUMERO(CL.CEP)\n"
        "  LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE\n"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 8)\n"
        "   AND TR.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = "
        "USER)\n"
        " ORDER BY NVL(CL.RAZAO_SOCIAL, CL.NOME), NS.NOTA_SAIDA, TR.DATA_VENCIMENTO"));
    qryDadosEmail.setSql(QStringLiteral(
        "SELECT P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT,\n"
        "       PN.ID_PROCESSO_NOTIFICACAO, CL.ID_ENTIDADE, NVL(CL.RAZAO_SOCIAL, CL.NOME) RAZAO_SOCIAL, "
        "CL.CGC CLIENTE_CNPJ,\n"
        "       TR.CODIGO_EMPRESA, TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_VENCIMENTO, EM.CGC EMPRESA_CNPJ,\n"
        "       EM.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, EM.ENDERECO EMPRESA_ENDERECO, EM.CEP EMPRESA_CEP, "
        "EM.UF EMPRESA_UF,\n"
        "       EM.CIDADE EMPRESA_CIDADE,\n"
        "       (SELECT MIN(NS.NOTA_SAIDA) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RL, "
        "KORVA_MAT.NOTA_SAIDA NS\n"
        "         WHERE RL.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "           AND NS.SEQUENCIAL_NOTA_SAIDA = RL.SEQUENCIAL_NOTA_SAIDA) NOTA_SAIDA\n"
        "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
        "  JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = TR.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = "
        "1\n"
        "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO\n"
        "  LEFT JOIN KORVA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = "
        "AT.ID_PROCESSO_NOTIFICACAO\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    qryEntidade.setSql(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE, E.NOME, M.EMAIL, M.TIPO_MAIL\n"
        "  FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.ENTIDADE_EMAIL M\n"
        " WHERE E.ID_ENTIDADE = :ID_ENTIDADE AND M.ID_ENTIDADE = E.ID_ENTIDADE AND M.TIPO_MAIL = 'FI'\n"
        " ORDER BY M.ID_ENTIDADE_EMAIL"));
    FormCreate();
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

void TF_eDocImpressaoBoleto::FormCreate() {
    AvisoNotificacaoExibido = false;
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    Faturamento = 0;
    NotaDevolucao = 0;
    sql_boleto_laser = Q_Impressao_Boleto_Laser.sql().text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser.sql().text();
    auto config = AbreQuery(QStringLiteral("SELECT CALCULO_FATURAMENTO FROM KORVA.CONFIG_KORVA"));
    Metodo_Faturamento =
        config->isEmpty() ? QString() : config->fieldByName(QStringLiteral("CALCULO_FATURAMENTO")).asString();
    Calculo_Mora = ValorConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = ValorConfiguracao(QStringLiteral("calculo_multa")).toString();
}

void TF_eDocImpressaoBoleto::b_SairClick() { closeForm(); }

void TF_eDocImpressaoBoleto::Falha(const QString& mensagem) {
    if (ImpressaoBoletoPelaTelaTituloReceber) throw std::runtime_error(mensagem.toStdString());
    ui::prompter().message(ui::MessageKind::Error, kErro, mensagem);
    ui::silentAbort();
}

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar,
                                                    bool SomenteLinhaDigitavel, bool SomenteGerado) {
    QString origem = QStringLiteral("A");
    QString operacao = Operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N");
    if (ConsoleComAbaNFSe() && Operacao == opVisualizar) {
        origem = QStringLiteral("M");
        operacao = QStringLiteral("I");
    }
    return GerarBoleto(origem, operacao, 0, db::serverToday(), QString(), false, Enviar,
                       SomenteLinhaDigitavel, SomenteGerado);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                                         const QDate& DataBase, const QString& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel, bool SomenteGerado) {
    VDivergenciaHomologacao = false;
    db::Query& q = Q_Impressao_Boleto_Laser;
    q.close();
    q.setSql(ConsoleComAbaNotaVisivel() ? sql_boleto_avulso : sql_boleto_laser);
    AlternaBlocosSQL(q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    const bool faturamento = Origem == QLatin1String("A");
    if (faturamento) {
        AlternaBlocosSQL(q, {QStringLiteral("CRITERIO-01")}, true);
        q.sql().add(QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber "));
    } else {
        AlternaBlocosSQL(q, {QStringLiteral("CRITERIO-00")}, true);
        q.sql().add(QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
    }
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDate(DataBase);
    q.paramByName(QStringLiteral("OPCAO_VALOR")).setAsInteger(OpcaoValor);
    q.open();
    q.first();

    if (q.isEmpty()) Falha(QStringLiteral("Não há boletos a serem impressos!"));
    if (q.fieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).asString().trimmed().isEmpty())
        VerificaContaPrimeiraLinha();
    // The PDF merge needs no library to be installed here: the check of the installed PDF libraries has
    // nothing to do.
    AbreParametrosDaExecucao();

    QStringList boletos;
    bool resultado = true;
    bool algumaFalha = false;         // a row that failed turns the whole run's result false
    bool impressaoBloqueada = false;  // a notification that could not be written keeps the run from printing
    for (; !q.eof(); q.next()) {
        const double titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
        if (q.fieldByName(QStringLiteral("SITUACAO_APROVACAO")).asString() != QLatin1String("A") &&
            !SomenteLinhaDigitavel)
            Falha(
                QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de "
                               "Notas de Saída não autorizada!"));

        // Each row decides its own participation.
        bool adiciona = false;
        bool envioEfetivo = false;
        bool imprimirLinha = false;
        if (faturamento && Enviar &&
            q.fieldByName(QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO")).asInteger() == 1) {
            envioEfetivo = false;
            adiciona = false;
        } else if (FEnviaBoletoApenasSeNaoExistir == 1) {
            const bool existe = ExisteBoletoGerado(titulo);
            adiciona = imprimirLinha = !existe;
            envioEfetivo = Enviar;
        } else if (FEnviaBoletoApenasSeNaoExistir == 0) {
            adiciona = imprimirLinha = true;
            envioEfetivo = Enviar;
        }
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        if (!q.fieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).asString().trimmed().isEmpty())
            regerar = false;

        QString caminho;
        bool achou = false;
        if (!regerar) {
            caminho = carregarBoleto(titulo);
            achou = !caminho.isEmpty();
            if (Operacao == QLatin1String("N")) {
                if (achou) {
                    if (GerarNotificacaoEnvioBoleto(titulo, envioEfetivo)) {
                        resultado = true;
                    } else {
                        algumaFalha = true;
                        impressaoBloqueada = true;
                        regerar = false;
                    }
                }
            } else if (achou) {
                resultado = true;
            }
        }
        if (regerar || (!achou && !SomenteGerado)) {
            bool imprimirFinal = imprimirLinha;
            bool resultadoLinha = true;
            QString gerado;
            if (!GerarBoletoLinha(Origem, OpcaoValor, Justificativa, envioEfetivo, imprimirFinal,
                                  resultadoLinha, gerado)) {
                adiciona = false;  // the slip was skipped (PIX refused or settings diverging from the seal)
                algumaFalha = true;
            } else {
                caminho = gerado;
                if (!resultadoLinha) {
                    algumaFalha = true;
                    impressaoBloqueada = true;
                }
            }
        } else if (SomenteGerado && caminho.isEmpty()) {
            adiciona = false;
        }
        if (adiciona && !caminho.isEmpty()) boletos << caminho;
    }
    if (algumaFalha) resultado = false;
    if (!boletos.isEmpty() && !impressaoBloqueada && Faturamento == 0) {
        const bool impresso = ImprimeBoletosGerados(boletos);
        if (!algumaFalha) resultado = impresso;
    }
    return resultado;
}

void TF_eDocImpressaoBoleto::VerificaContaPrimeiraLinha() {
    db::Query& q = Q_Impressao_Boleto_Laser;
    if (q.fieldByName(QStringLiteral("CODIGO_BANCO")).isNull())
        Falha(QStringLiteral("O título referente a nota ") +
              q.fieldByName(QStringLiteral("NOTA_SAIDA")).asString() +
              QStringLiteral(" não esta relacionado a nenhum banco!"));
    if (q.fieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT")).isNull())
        Falha(QStringLiteral(
            "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
}

void TF_eDocImpressaoBoleto::AbreParametrosDaExecucao() {
    db::Query& q = Q_Impressao_Boleto_Laser;
    const QVariant empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    Q_ParametrosFinanceiro.close();
    Q_ParametrosFinanceiro.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_ParametrosFinanceiro.open();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    Q_Parametros.open();
    Q_DadosCedente.close();
    Q_DadosCedente.paramByName(QStringLiteral("EMPRESA"))
        .setValue(q.fieldByName(QStringLiteral("EMPRESA_LOCAL")).value());
    Q_DadosCedente.open();
}

bool TF_eDocImpressaoBoleto::GerarBoletoLinha(const QString& Origem, int OpcaoValor,
                                              const QString& Justificativa, bool enviaEfetivo,
                                              bool& imprimirFinal, bool& resultado, QString& caminho) {
    db::Query& q = Q_Impressao_Boleto_Laser;
    gbBoleto.reiniciar();
    ObservacaoDiasProtesto = 0;
    ObservacaoValorAbatimento = 0;
    if (PrepararLinhaBoleto()) {
        ImprimeBoletoCobreBemX();
        ui::silentAbort();
    }
    PreencherTituloBoleto(OpcaoValor, true);
    if (!Q_ParametrosFinanceiro.isEmpty())
        gbBoleto.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.fieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA")).asInteger() == 1
                ? slip::aSim
                : slip::aNao;

    QString linhaDigitavel;
    try {
        linhaDigitavel = gbBoleto.CodigoBarra().LinhaDigitavel;
    } catch (const std::exception& e) {
        Falha(QString::fromUtf8(e.what()));
    }
    const QString localPagamento = gbBoleto.LocalPagamento.left(70);
    const QStringList linhas = LinhasInstrucao(observacaoAtual_);

    VDivergenciaHomologacao = false;
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        ValidarHomologacaoBoleto(*this);
        const double conta = q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).isNull()
                                 ? q.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).asFloat()
                                 : q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).asFloat();
        const double especie = q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asFloat();
        if (ExisteDivergenciaHomologacao(conta, especie)) {
            ui::prompter().message(
                ui::MessageKind::Error, kErro,
                QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização "
                               "homologada foi alterada!"));
            TF_Rel_DivergenciaHomologacao relatorio(conta, especie);
            relatorio.Pr_ImprimeDivergenciaHomologacao();
            VDivergenciaHomologacao = true;
            return false;
        }
    }

    slip::TQRCodePix pix;
    QString chavePix;
    if (!Q_ParametrosCobranca.isEmpty() &&
        Q_ParametrosCobranca.fieldByName(QStringLiteral("QR_CODE_GERAR")).asInteger() == 1) {
        slip::TEmissaoQrCode& qr = gbBoleto.EmissaoQrCode;
        qr.Gerar = 1;
        qr.ChavePIX = Q_ParametrosCobranca.fieldByName(QStringLiteral("QR_CODE_CHAVE_PIX")).asString();
        qr.RecebedorNome = gbBoleto.Cedente.Nome;
        const slip::TEndereco& end = gbBoleto.Cedente.Endereco;
        qr.RecebedorCEP =
            end.CEP.isEmpty() ? q.fieldByName(QStringLiteral("CEP_CEDENTE")).asString() : end.CEP;
        qr.RecebedorCidade =
            end.Cidade.isEmpty() ? q.fieldByName(QStringLiteral("CIDADE_CEDENTE")).asString() : end.Cidade;
        qr.RecebedorUF =
            end.Estado.isEmpty() ? q.fieldByName(QStringLiteral("UF_CEDENTE")).asString() : end.Estado;
        qr.Ambiente = 1;
        qr.TimeOut = 90000;
        qr.CodigoBanco = QString::number(Codigo_Banco, 'f', 0);
        qr.ClientID = Q_ParametrosCobranca.fieldByName(QStringLiteral("QR_CODE_CLIENT_ID")).asString();
        qr.ClientSecret =
            Q_ParametrosCobranca.fieldByName(QStringLiteral("QR_CODE_CLIENT_SECRET")).asString();
        qr.ArqChavePrivada =
            Q_ParametrosCobranca.fieldByName(QStringLiteral("QR_CODE_CAMINHO_ARQ_KEY")).asString();
        qr.ArqCertificado =
            Q_ParametrosCobranca.fieldByName(QStringLiteral("QR_CODE_CAMINHO_CERTIFICADO")).asString();
        qr.CompradorDocumento = gbBoleto.Sacado.NumeroCPFCGC;
        qr.CompradorNome = gbBoleto.Sacado.Nome;
        qr.Vencimento = gbBoleto.DataVencimento;
        qr.DiasPagarAposVenc = 0;
        qr.ValorOriginal = gbBoleto.ValorDocumento;
        qr.ValorAbatimento = 0;
        qr.MultaModaliade = qr.JurosModaliade = qr.DescontoModaliade = 0;
        qr.MultaValorPerc = qr.JurosValorPerc = qr.DescontoValorPerc = 0;
        qr.AlterarValor = false;
        const QDateTime agora = DataHoraServidor();
        const qint64 segundos = agora.secsTo(QDateTime(gbBoleto.DataVencimento, QTime(0, 0)));
        qr.TempoExpiracao = (segundos / 86400) * 86400 + 172800;
        qr.TXID = q.fieldByName(QStringLiteral("QR_CODE_ID_TX")).asString();
        qr.idLocation = q.fieldByName(QStringLiteral("QR_CODE_ID_LOCATION")).asString();
        qr.Location = q.fieldByName(QStringLiteral("QR_CODE_LOCATION")).asString();
        pix = gbBoleto.GerarLocationPix();
        if (pix.QrCode.trimmed().isEmpty() || pix.idLocation.trimmed().isEmpty()) return false;
        chavePix = qr.ChavePIX;
    } else {
        gbBoleto.EmissaoQrCode.Gerar = 0;
    }

    QStringList instrucoes;
    caminho = gbBoleto.GerarPDF(QStringLiteral("X"), Origem, instrucoes);
    GravarBoletoGerado(caminho, Origem, chavePix, pix.IdTX, pix.Location, pix.idLocation, pix.QrCode,
                       instrucoes, localPagamento, linhas, linhaDigitavel, Justificativa,
                       q.fieldByName(QStringLiteral("VALOR")).asFloat(), Seq_Titulo);
    resultado = true;
    if (Origem == QLatin1String("A")) {
        if (!GerarNotificacaoEnvioBoleto(Seq_Titulo, enviaEfetivo)) {
            imprimirFinal = false;
            resultado = false;
        }
    } else {
        GerarNotificacaoEnvioBoleto(Seq_Titulo, caminho, enviaEfetivo);
        resultado = true;
    }
    return true;
}

QStringList TF_eDocImpressaoBoleto::LinhasInstrucao(const QString& observacao) const {
    QStringList linhas;
    if (!observacao.trimmed().isEmpty()) {
        QString texto = observacao;
        texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (int k = 0; k < 8; ++k) {
            const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
            if (ponto < 0) {
                linhas << QString();
                continue;
            }
            linhas << texto.left(ponto + 1).trimmed().left(70);
            texto = texto.mid(ponto + 1);
        }
    } else {
        for (int k = 0; k < 8; ++k)
            linhas << (k < gbBoleto.Instrucoes.size() ? gbBoleto.Instrucoes[k].left(70) : QString());
    }
    return linhas;
}
