// Slips of accounts configured for the outside COM slip component. That component has no counterpart
// here: a stand-in takes every property and call in the order the account and the document are set up, and
// prints its document through this system's own slip.
#include <QDate>

#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/dates.h"
#include "platform/ui/prompter.h"

QString TF_eDocImpressaoBoleto::HtmlBoletoBanco(double banco) {
    const QVariant html =
        BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("HTML_BOLETO_COBREBEMX"),
                   QStringLiteral("CODIGO_BANCO"), {}, banco);
    return html.isNull() ? QString() : html.toString();
}

void TF_eDocImpressaoBoleto::ImprimeBoletoCobreBemX() {
    CobreBemX = std::make_unique<slip::ComponenteCobreBemX>(QStringLiteral("CobreBemX.ContaCorrente"));
    // The account's bank and portfolio, which the component keeps in its own account file.
    db::Query& q = Q_Impressao_Boleto_Laser;
    CobreBemX->banco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).asString();
    const db::Field& impressa = q.fieldByName(QStringLiteral("CARTEIRA_IMPRESSAO"));
    CobreBemX->carteira = impressa.isNull() ? q.fieldByName(QStringLiteral("CARTEIRA")).asString() : impressa.asString();
    ConfiguraContaCobreBemX();
    PreencheDocumentoCobreBemX();
    CobreBemX->call(QStringLiteral("ImprimeBoletosSemPreview"));
}

void TF_eDocImpressaoBoleto::ConfiguraContaCobreBemX() {
    db::Query& q = Q_Impressao_Boleto_Laser;
    slip::ComponenteCobreBemX& c = *CobreBemX;
    if (Q_ParametrosFinanceiro.isEmpty() ||
        Q_ParametrosFinanceiro.fieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX")).isNull()) {
        if (ImpressaoBoletoPelaTelaTituloReceber)
            Falha(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro!"));
        Falha(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "));
    }
    Q_AgenciaBoleto.close();
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(q.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value());
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        .setValue(q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).value());
    Q_AgenciaBoleto.open();
    QString agencia = Q_AgenciaBoleto.fieldByName(QStringLiteral("CODIGO_AGENCIA_DEFAULT")).asString();
    const QString digito = Q_AgenciaBoleto.fieldByName(QStringLiteral("DIGITO_AGENCIA_DEFAULT")).asString();
    if (!digito.trimmed().isEmpty()) agencia += QLatin1Char('-') + digito;
    c.put(QStringLiteral("CodigoAgencia"), agencia);
    c.put(QStringLiteral("NumeroContaCorrente"),
          q.fieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT")).asString() + QLatin1Char('-') +
              q.fieldByName(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT")).asString());
    c.put(QStringLiteral("CodigoCedente"),
          q.fieldByName(QStringLiteral("CODIGO_CEDENTE_FORMATADO")).asString().trimmed());
    // The component does not number: the our number comes from the database.
    c.put(QStringLiteral("InicioNossoNumero"), QStringLiteral("1"));
    c.put(QStringLiteral("FimNossoNumero"), QStringLiteral("4"));
    c.put(QStringLiteral("ProximoNossoNumero"), QStringLiteral("2"));
    // Mail defaults: never used, every document is marked not to send mail.
    const QString email = QStringLiteral("PadroesBoleto.PadroesBoletoEmail.");
    c.put(email + QStringLiteral("SMTP.Servidor"), QStringLiteral("localhost"));
    c.put(email + QStringLiteral("SMTP.Porta"), 25);
    c.put(email + QStringLiteral("SMTP.Usuario"), QStringLiteral("nao-envia"));
    c.put(email + QStringLiteral("SMTP.Senha"), QStringLiteral("nao-envia"));
    c.put(email + QStringLiteral("URLImagensCodigoBarras"), QStringLiteral("http://127.0.0.1/imagens/"));
    c.put(email + QStringLiteral("URLLogotipo"), QStringLiteral("http://127.0.0.1/imagens/logo.gif"));
    c.put(email + QStringLiteral("PadroesEmail.Assunto"), QStringLiteral("Boleto de Cobrança"));
    c.put(email + QStringLiteral("PadroesEmail.EmailFrom.Endereco"),
          q.fieldByName(QStringLiteral("EMAIL_FINANCEIRO")).asString());
    c.put(email + QStringLiteral("PadroesEmail.EmailFrom.Nome"),
          q.fieldByName(QStringLiteral("NOME_EMPRESA")).asString());
    c.put(email + QStringLiteral("PadroesEmail.FormaEnvio"), 0);
    QString caminho =
        Q_ParametrosFinanceiro.fieldByName(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX")).asString();
    if (!caminho.endsWith(QLatin1Char('\\'))) caminho += QLatin1Char('\\');
    CaminhoExe = caminho;
    const QString impresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    c.put(impresso + QStringLiteral("CaminhoImagensCodigoBarras"), caminho);
    c.put(impresso + QStringLiteral("ArquivoLogotipo"), caminho + QStringLiteral("BannerCBX.gif"));
    c.put(impresso + QStringLiteral("MargemSuperior"), 3);
}

void TF_eDocImpressaoBoleto::PreencheDocumentoCobreBemX() {
    db::Query& q = Q_Impressao_Boleto_Laser;
    auto f = [&q](const char* nome) -> db::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
    slip::ComponenteCobreBemX& c = *CobreBemX;
    c.call(QStringLiteral("DocumentosCobranca.Clear"));
    const QString html = HtmlBoletoBanco(f("CODIGO_BANCO").asFloat());
    const QString impresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    if (!html.isEmpty()) {
        c.put(impresso + QStringLiteral("LayoutBoleto"), QStringLiteral("PadraoReciboPersonalizado"));
        c.put(impresso + QStringLiteral("HTMLReciboPersonalizado"), html);
    } else {
        c.put(impresso + QStringLiteral("LayoutBoleto"), QStringLiteral("CarnetReciboTopo"));
    }
    c.call(QStringLiteral("DocumentosCobranca.Add"));
    const QString d = QStringLiteral("DocumentosCobranca[0].");
    const QString hoje = db::serverToday().toString(QStringLiteral("dd/MM/yyyy"));
    c.put(d + QStringLiteral("NumeroDocumento"), NomeArquivoValido(f("NUMERO_DOCUMENTO").asString()));
    c.put(d + QStringLiteral("NomeSacado"), f("NOME_CLIENTE").asString());
    c.put(d + (f("TIPO_INSCRICAO").asString() != QLatin1String("F") ? QStringLiteral("CNPJSacado")
                                                                    : QStringLiteral("CPFSacado")),
          f("CNPJ_CLIENTE").asString());
    c.put(d + QStringLiteral("EnderecoSacado"), f("ENDERECO").asString());
    c.put(d + QStringLiteral("BairroSacado"), f("BAIRRO").asString());
    c.put(d + QStringLiteral("CidadeSacado"), f("CIDADE").asString());
    c.put(d + QStringLiteral("EstadoSacado"), f("UF").asString());
    c.put(d + QStringLiteral("CepSacado"), f("CEP").asString());
    c.put(d + QStringLiteral("DataDocumento"), hoje);
    c.put(d + QStringLiteral("DataProcessamento"), hoje);
    if (!f("DATA_VENCIMENTO").isNull())
        c.put(d + QStringLiteral("DataVencimento"),
              f("DATA_VENCIMENTO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    c.put(d + QStringLiteral("ValorDocumento"), f("VALOR").asFloat());
    // Under method C the daily interest is a percentage and reaches the component as one.
    if (Calculo_Mora != QLatin1String("METODO_C"))
        c.put(d + QStringLiteral("ValorJurosDiaAtraso"), f("MORA_DIARIA").asFloat());
    else
        c.put(d + QStringLiteral("PercentualJurosDiaAtraso"), f("MORA_DIARIA").asFloat());
    if (Calculo_Multa != QLatin1String("METODO_A"))
        c.put(d + QStringLiteral("valorMultaAtraso"), f("MULTA").asFloat());
    else
        c.put(d + QStringLiteral("PercentualMultaAtraso"), f("MULTA").asFloat());
    const bool desconto =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).asInteger() == 1 &&
        ObservacaoValorAbatimento == 0;
    c.put(d + QStringLiteral("ValorDesconto"), desconto ? f("DESCONTO_ABATIMENTO").asFloat() : 0.0);
    c.put(d + QStringLiteral("ValorOutrosAcrescimos"), 0);
    c.put(d + QStringLiteral("PadroesBoleto.Demonstrativo"), QString());

    gbBoleto.GeraObsevacaoPadraoVariaveis = 0;
    const QString correspondente = gbBoleto.Cedente.ContaBancaria.BancoCorrespondente;
    Q_Observacao_Banco.close();
    Q_Observacao_Banco.paramByName(QStringLiteral("BANCO"))
        .setValue(!correspondente.isEmpty() ? QVariant(correspondente.toDouble()) : QVariant(Codigo_Banco));
    Q_Observacao_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(f("SEQ_CONTA_CORRENTE_DEFAULT").value());
    Q_Observacao_Banco.open();
    QString texto;
    if (!Q_Observacao_Banco.isEmpty() &&
        !Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).isNull()) {
        if (correspondente != QLatin1String("320")) gbBoleto.Instrucoes << QStringLiteral("  ");
        const int modo =
            Q_Observacao_Banco.fieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS")).asInteger();
        gbBoleto.GeraObsevacaoPadraoVariaveis = modo;
        texto = SubstituiMarcadores(
            Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).asString(), modo, 0);
    }
    Q_Observacao_Banco.close();
    c.put(d + QStringLiteral("PadroesBoleto.InstrucoesCaixa"), texto);
    c.call(d + QStringLiteral("EnderecosEmailSacado.Add"));
    c.put(d + QStringLiteral("EnderecosEmailSacado[0].Nome"), f("NOME_CLIENTE").asString());
    c.put(d + QStringLiteral("EnderecosEmailSacado[0].Endereco"), QString());
    c.put(d + QStringLiteral("ControleProcessamentoDocumento.Imprime"), 0);
    c.put(d + QStringLiteral("ControleProcessamentoDocumento.EnviaEmail"), 0);
    c.put(d + QStringLiteral("ControleProcessamentoDocumento.GravaRemessa"), 0);

    c.put(d + QStringLiteral("NossoNumero"), NumeroBoletoTitulo);
    if (!NumeroBoletoTitulo.isEmpty() &&
        NumeroBoletoTitulo.size() < c.get(QStringLiteral("MascaraNossoNumero")).toInt() + 1)
        c.put(d + QStringLiteral("CalculaDacNossoNumero"), true);
    bool numero = false;
    const double nn = NumeroBoletoTitulo.toDouble(&numero);
    if (NumeroBoletoTitulo.isEmpty() || (numero && nn == 0))
        Falha(QStringLiteral("Nosso Número em branco ou Inválido (") + NumeroBoletoTitulo +
              QStringLiteral(")"));
    if (!numero)
        throw std::runtime_error(
            QStringLiteral("'%1' is not a valid floating point value").arg(NumeroBoletoTitulo).toStdString());
}
