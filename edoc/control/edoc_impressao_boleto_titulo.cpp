// Filling the slip title from the current row of the slip query: the per-row preparation (our number,
// issuing bank and account, charging parameters, range warning) and the per-bank rules for beneficiary,
// account, wallet, values, instruction lines, payer, guarantor and PIX data. Slip generation fills with
// the differences of its own (value option 2, payee names and codes of some banks, the seal inputs, the
// fixed lines of methods B and E).
#include "edoc/control/edoc_impressao_boleto.h"
#include "finance/receivables/verificar_faixa_nosso_numero.h"
#include "framework/korva_documentos.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"

namespace {

QString zeros(const QString& codigo, int casas) {
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' is not a valid integer value").arg(codigo).toStdString());
    return QString::number(n).rightJustified(casas, QLatin1Char('0'));
}

}  // namespace

bool TF_eDocImpressaoBoleto::PrepararLinhaBoleto() {
    db::Query& q = Q_Impressao_Boleto_Laser;
    Seq_Titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
    Codigo_Banco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).asFloat();
    Banco_Correspondente = q.fieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).value();
    conta_correspondente = q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).value();
    Q_AgenciaBoleto.close();
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(q.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value());
    Q_AgenciaBoleto.paramByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).setValue(conta_correspondente);
    Q_AgenciaBoleto.open();
    NumeroBoletoTitulo = GeraNossoNumero();
    if (!q.fieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).isNull()) {
        banco_NN = q.fieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).asFloat();
        sequencial_conta = q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).asFloat();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = q.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).asFloat();
    }
    Q_ParametrosCobranca.close();
    Q_ParametrosCobranca.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(q.fieldByName(QStringLiteral("EMPRESA_LOCAL")).value());
    Q_ParametrosCobranca.paramByName(QStringLiteral("SEQUENCIAL_CONTA")).setAsFloat(sequencial_conta);
    Q_ParametrosCobranca.paramByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        .setValue(q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).value());
    Q_ParametrosCobranca.open();
    gbBoleto.Cedente.LinhaDigitavelRecibPagador =
        q.fieldByName(QStringLiteral("LINHA_DIGITAVEL_RECIB_PAGADOR")).asInteger();
    verificarFaixaNossoNumero(banco_NN, sequencial_conta);
    gbBoleto.TipoImpressaoBoleto =
        Q_ParametrosCobranca.isEmpty()
            ? 0
            : Q_ParametrosCobranca.fieldByName(QStringLiteral("IMPRIME_BOLETO")).asInteger();
    if (q.fieldByName(QStringLiteral("UTILIZA_COBREBEMX")).asInteger() == 1) {
        if (int(Codigo_Banco) == 104) NumeroBoletoTitulo = NumeroBoletoTitulo.mid(1);
        return true;
    }
    return false;
}

void TF_eDocImpressaoBoleto::PreencherTituloBoleto(int OpcaoValor, bool geracao) {
    db::Query& q = Q_Impressao_Boleto_Laser;
    auto f = [&q](const char* nome) -> db::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
    auto cedente = [this](const char* nome) -> db::Field& {
        return Q_DadosCedente.fieldByName(QString::fromLatin1(nome));
    };
    slip::TgbTitulo& t = gbBoleto;
    const int banco = f("CODIGO_BANCO").asInteger();
    const bool valorAtualizado = geracao && OpcaoValor == 2;

    // 7-8: place of payment, dates and kinds.
    if (!f("LOCAL_PAGAMENTO").isNull())
        t.LocalPagamento = f("LOCAL_PAGAMENTO").asString();
    else
        t.LocalPagamento =
            banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ") : f("CIDADE").asString();
    t.DataVencimento = f("DATA_VENCIMENTO").asDateTime().date();
    t.DataJuliana = f("VENCIMENTO_JULIANO").asString();
    t.Parcela = f("PARCELA").asString();
    t.TipoIdentificadorBoleto = f("TIPO_IDENTIFICADOR_BOLETO").asInteger();
    t.CobrancaRegistrada = f("COBRANCA_REGISTRADA").asInteger();
    t.TipoImpressaoBoleto =
        Q_ParametrosCobranca.isEmpty()
            ? 0
            : Q_ParametrosCobranca.fieldByName(QStringLiteral("IMPRIME_BOLETO")).asInteger();

    // 9-12: bank, beneficiary and account.
    slip::TContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.Banco.Codigo =
        (banco == 107 || banco == 741) ? QStringLiteral("237") : f("CODIGO_BANCO").asString();
    t.Cedente.Nome = !f("NOME_CEDENTE").asString().isEmpty() ? f("NOME_CEDENTE").asString()
                                                             : cedente("CEDENTE").asString();
    if (geracao && (banco == 604 || (banco == 594 && !f("NOME_BENEFICIARIO").asString().isEmpty())))
        t.Cedente.Nome = f("NOME_BENEFICIARIO").asString();
    if (f("IMPRIME_ENDERECO_CEDENTE").asInteger() == 1)
        t.Cedente.EnderecoCedente = f("ENDERECO_CEDENTE").asString();
    if (geracao && banco == 707) {
        t.Cedente.CodigoCedente = zeros(f("CODIGO_CEDENTE_DAYCOVAL").asString(), 9);
        t.Cedente.DigitoCodigoCedente = f("DIGITO_CEDENTE_DAYCOVAL").asString();
        t.Cedente.CodigoConvenio = f("OPERACAO_DAYCOVAL").asString();
    } else if (geracao && banco == 224) {
        t.Cedente.CodigoCedente = zeros(f("CODIGO_CEDENTE").asString(), 9);
        t.Cedente.DigitoCodigoCedente = f("DIGITO_CEDENTE").asString();
        t.Cedente.CodigoConvenio = f("OPERACAO_DAYCOVAL").asString();
    } else {
        const bool sete = geracao && banco == 33 && f("CODIGO_CEDENTE").asString().size() < 8;
        t.Cedente.CodigoCedente = zeros(f("CODIGO_CEDENTE").asString(), sete ? 7 : 9);
        t.Cedente.DigitoCodigoCedente = f("DIGITO_CEDENTE").asString();
        t.Cedente.CodigoConvenio = f("CODIGO_EMPRESA_BANCO").asString();
    }
    t.Cedente.IdentificacaoEmpresa = f("IDENTIFICACAO_EMPRESA_COBRANCA").asString();
    t.Cedente.CodigoEmpresaBanco = f("CODIGO_EMPRESA_BANCO").asString();
    conta.NumeroConta = f("CONTA_CORRENTE_DEFAULT").asString();
    conta.DigitoConta = f("DIGITO_CONTA_CORRENTE_DEFAULT").asString();
    conta.TipoConta = f("TIPO_CONTA").asString();
    conta.BancoCorrespondente =
        Banco_Correspondente.isNull() ? QString() : QString::number(Banco_Correspondente.toLongLong());
    conta.UsoBanco = f("USO_BANCO_COBRANCA").asString();
    conta.ImprimirDigitoBoleto = f("IMPRIME_DIGITO_VERIFICADOR").asInteger();
    conta.CIP = f("CIP").asString();
    conta.NossoNumeroRegraPadrao = f("NOSSO_NUMERO_REGRA_PADRAO").asInteger();
    conta.BoletoResponsabilidade =
        f("BOLETO_RESPONSABILIDADE").isNull() ? QStringLiteral("B") : f("BOLETO_RESPONSABILIDADE").asString();
    t.AceiteDocumento = f("ACEITE_COBRANCA").asString() == QLatin1String("S") ? slip::adSim : slip::adNao;

    // 14-17: bank-specific beneficiary fields.
    if (banco == 246 || banco == 643) t.Cedente.CodigoConvenio = f("CODIGO_CONVENIO_PAGAMENTO").asString();
    if (banco == 453) {
        const QString x = f("IDENTIFICACAO_EMPRESA_COBRANCA").asString();
        t.Cedente.TipoContrato = x.mid(4, 2);
        t.Cedente.NumeroContrato = x.mid(6, 7);
        t.Cedente.DigitoContrato = x.mid(13, 1);
    }
    if (conta.BancoCorrespondente == QLatin1String("320")) {
        t.Cedente.RazaoSocial = cedente("CEDENTE").asString();
        t.Cedente.NumeroCPFCGC = SomenteNumerosCNPJ(cedente("CGC").asString());
        t.Cedente.Endereco.Rua = cedente("ENDERECO").asString();
        t.Cedente.Endereco.CEP = cedente("CEP").asString().left(8);
        t.Cedente.Endereco.Bairro = cedente("BAIRRO").asString();
        t.Cedente.Endereco.Cidade = cedente("CIDADE").asString();
        t.Cedente.Endereco.Estado = cedente("UF").asString().left(2);
    }
    if (conta.Banco.Codigo == QLatin1String("399") && f("COBRANCA_REGISTRADA").asInteger() == 0) {
        t.Cedente.Endereco.Rua = f("ENDERECO_CEDENTE").asString();
        t.Cedente.Endereco.Complemento = f("COMPLEMENTO_CEDENTE").asString();
    }

    // 18: agency.
    auto ag = [this](const char* nome) {
        return Q_AgenciaBoleto.fieldByName(QString::fromLatin1(nome)).asString();
    };
    if (Q_AgenciaBoleto.active() && !Q_AgenciaBoleto.isEmpty()) {
        conta.CodigoAgencia = ag("CODIGO_AGENCIA_DEFAULT");
        conta.DigitoAgencia = ag("DIGITO_AGENCIA_DEFAULT");
        conta.CodigoAgenciaCorrespondente = ag("CODIGO_AGENCIA_CORRESPONDENTE");
        conta.DigitoAgenciaCorrespondente = ag("DIGITO_AGENCIA_CORRESPONDENTE");
        conta.NumeroContaCorrespondente = ag("NUMERO_CONTA_CORRESPONDENTE");
        conta.DigitoContaCorrespondente = ag("DIGITO_CONTA_CORRESPONDENTE");
        conta.PostoAgencia = ag("POSTO_AGENCIA");
        if (geracao) {
            V_PostoAgencia = ag("POSTO_AGENCIA");
            V_DadosAgenciaBoleto =
                QStringList({ag("CODIGO_AGENCIA_DEFAULT"), ag("DIGITO_AGENCIA_DEFAULT"),
                             ag("CODIGO_AGENCIA_CORRESPONDENTE"), ag("DIGITO_AGENCIA_CORRESPONDENTE"),
                             ag("NUMERO_CONTA_CORRESPONDENTE"), ag("DIGITO_CONTA_CORRESPONDENTE")})
                    .join(QLatin1Char('|'));
        }
    }
    Q_AgenciaBoleto.close();

    // 19-21: document, our number, wallet, value.
    t.DataDocumento = f("DATA_EMISSAO").asDateTime().date();
    t.NumeroDocumento = NomeArquivoValido(f("NUMERO_TITULO").asString());
    t.DataProcessamento = db::serverNow();
    t.NossoNumero = NumeroBoletoTitulo;
    const bool registrada = f("COBRANCA_REGISTRADA").asInteger() == 1;
    const int tipoCobranca = f("TIPO_COBRANCA_CARTEIRA").asInteger();
    if (!f("CARTEIRA_IMPRESSAO").isNull()) {
        if (banco == 741)
            t.Carteira = QStringLiteral("19");
        else if (banco == 399 && registrada && tipoCobranca == 0)
            t.Carteira = QStringLiteral("CSB");
        else if (banco == 399 && !registrada && tipoCobranca == 0)
            t.Carteira = QStringLiteral("CNR");
        else
            t.Carteira = f("CARTEIRA_IMPRESSAO").asString();
    } else {
        if (banco == 453)
            t.Carteira = QStringLiteral("CS-46");
        else if (banco == 422 && Metodo_Faturamento == QLatin1String("METODO_H"))
            t.Carteira = QStringLiteral("02");
        else if (banco == 399)
            t.Carteira = registrada ? QStringLiteral("CSB") : QStringLiteral("CNR");
        else if (banco == 741)
            t.Carteira = QStringLiteral("19");
        else
            t.Carteira = f("CARTEIRA").asString();
    }
    const double valor = f("VALOR").asFloat();
    t.ValorDocumento = slip::paraCurrency(valor);

    // 22-23: discount or abatement, interest.
    if (!valorAtualizado) {
        if (Metodo_Faturamento == QLatin1String("METODO_C") ||
            Metodo_Faturamento == QLatin1String("METODO_H") ||
            Metodo_Faturamento == QLatin1String("METODO_E")) {
            t.ValorAbatimento = slip::paraCurrency(f("VALOR_DESCONTO").asFloat());
            if (Metodo_Faturamento == QLatin1String("METODO_E"))
                t.DataAbatimento = f("DATA_DESCONTO").asDateTime().date();
        } else {
            t.DataDesconto = f("DATA_DESCONTO").asDateTime().date();
            t.ValorDesconto = slip::paraCurrency(f("VALOR_DESCONTO").asFloat());
        }
        t.ValorMoraJuros = Calculo_Mora == QLatin1String("METODO_C")
                               ? slip::paraCurrency(valor * f("MORA_DIARIA").asFloat() / 100.0)
                               : slip::paraCurrency(f("MORA_DIARIA").asFloat());
    }

    // 24: the observation of the bank or account.
    t.GeraObsevacaoPadraoVariaveis = 0;
    t.Instrucoes.clear();
    observacaoAtual_.clear();
    Q_Observacao_Banco.close();
    Q_Observacao_Banco.paramByName(QStringLiteral("BANCO"))
        .setValue(!conta.BancoCorrespondente.isEmpty() ? QVariant(conta.BancoCorrespondente.toDouble())
                                                       : QVariant(Codigo_Banco));
    Q_Observacao_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(f("SEQ_CONTA_CORRENTE_DEFAULT").value());
    Q_Observacao_Banco.open();
    bool observacao = false;
    if (!Q_Observacao_Banco.isEmpty() &&
        !Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).isNull()) {
        if (conta.BancoCorrespondente != QLatin1String("320")) t.Instrucoes << QStringLiteral("  ");
        const int modo =
            Q_Observacao_Banco.fieldByName(QStringLiteral("GERAR_OBS_PADRAO_VARIAVEIS")).asInteger();
        t.GeraObsevacaoPadraoVariaveis = modo;
        const QString bruta = Q_Observacao_Banco.fieldByName(QStringLiteral("OBSERVACAO_BOLETO")).asString();
        if (geracao) V_ObservacaoBoleto = bruta;
        observacaoAtual_ = SubstituiMarcadores(bruta, modo, geracao ? OpcaoValor : 0);
        t.Instrucoes << observacaoAtual_;
        observacao = true;
    }
    Q_Observacao_Banco.close();

    // 25: document species.
    const QString especie = f("ESPECIE_BOLETO").asString().trimmed();
    if (especie == QLatin1String("DM"))
        t.EspecieDocumento = slip::edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        t.EspecieDocumento = slip::edDuplicataMercantialIndicacao;

    // 26: fixed instruction lines by billing method.
    const QString multa = db::floatToStr(f("MULTA").asFloat());
    if (Metodo_Faturamento == QLatin1String("METODO_B") && f("EMPRESA_LOCAL").asInteger() == 1) {
        t.Instrucoes << QStringLiteral("  ");
        if (geracao) {
            t.Instrucoes << (valor > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                         : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                         << QStringLiteral("  ");
        }
        t.Instrucoes << QStringLiteral("C.N.P.J./CEDENTE - ") + cedente("CGC").asString()
                     << QStringLiteral("  ");
        if (!observacao) t.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
        t.Instrucoes << QStringLiteral("(") + f("CODIGO_CLIENTE_REPRESENTANTE").asString() +
                            QStringLiteral(") (NF: ") + db::floatToStr(f("NOTA_SAIDA").asFloat()) +
                            QStringLiteral(")");
    } else if (Metodo_Faturamento == QLatin1String("METODO_E") && !observacao) {
        const QString cobrar = QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
        if (banco == 453) {
            t.EspecieDocumento = slip::edFatura;
            if (!valorAtualizado) t.Instrucoes << cobrar;
            t.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (conta.BancoCorrespondente != QLatin1String("320")) {
            t.EspecieDocumento = slip::edFatura;
            if (geracao) {
                if (banco != 1) {
                    if (!valorAtualizado) t.Instrucoes << cobrar;
                    t.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
                    if (ObservacaoDiasProtesto == 0)
                        t.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
                }
            } else {
                t.Instrucoes << cobrar;
                if (ObservacaoDiasProtesto == 0)
                    t.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
                t.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
            }
        }
    } else if (Metodo_Faturamento == QLatin1String("METODO_H") && banco == 107) {
        t.EspecieDocumento = slip::edFatura;
        // The daily amount is the fine percentage of the value.
        if (!valorAtualizado)
            t.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") +
                                db::formatFloat(QStringLiteral(",0.00"),
                                                valor * f("MULTA").asFloat() / 100.0) +
                                QStringLiteral(" diários, referentes a mora.");
        t.Instrucoes << QStringLiteral(
            "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    if (valorAtualizado)
        t.Instrucoes
            << QStringLiteral(
                   "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
            << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");

    // 27: payer.
    t.Sacado.Nome = f("NOME_CLIENTE").asString();
    if (f("TIPO_INSCRICAO").asString() == QLatin1String("F")) {
        t.Sacado.TipoInscricao = slip::tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = f("CNPJ_CLIENTE").asString();
    } else {
        t.Sacado.TipoInscricao = slip::tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = SomenteNumerosCNPJ(f("CNPJ_CLIENTE").asString());
    }
    t.Sacado.Endereco.Rua = f("ENDERECO").asString();
    t.Sacado.Endereco.CEP = f("CEP").asString().left(8);
    t.Sacado.Endereco.Bairro = f("BAIRRO").asString();
    t.Sacado.Endereco.Cidade = f("CIDADE").asString();
    t.Sacado.Endereco.Estado = f("UF").asString().left(2);

    // 28: abatement of the instructions.
    const bool descontoBoleto =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).asInteger() == 1;
    t.DescontoAbatimento = (descontoBoleto && ObservacaoValorAbatimento == 0 && !valorAtualizado)
                               ? slip::paraCurrency(f("DESCONTO_ABATIMENTO").asFloat())
                               : 0;

    // 29: guarantor, delivery receipt, PIX.
    if (!Banco_Correspondente.isNull() || f("IMPRIME_SACADOR_AVALISTA").asInteger() == 1) {
        t.SacadoAvalista.Nome = f("SACADOR_AVALISTA").asString();
        t.SacadoAvalista.NumeroCPFCGC = FormataNumeroInscricao(f("SACADOR_AVALISTA_CNPJ").asString());
    }
    if (!geracao) {
        Q_ParametrosFinanceiro.close();
        Q_ParametrosFinanceiro.paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(f("CODIGO_EMPRESA").value());
        Q_ParametrosFinanceiro.open();
    }
    if (!Q_ParametrosFinanceiro.isEmpty())
        t.ImprimeComprovanteEntrega =
            Q_ParametrosFinanceiro.fieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA")).asInteger() == 1
                ? slip::aSim
                : slip::aNao;
    if (!Q_ParametrosCobranca.isEmpty()) {
        auto pc = [this](const char* nome) {
            return Q_ParametrosCobranca.fieldByName(QString::fromLatin1(nome));
        };
        slip::TEmissaoQrCode& qr = t.EmissaoQrCode;
        qr.Gerar = pc("QR_CODE_GERAR").asInteger();
        qr.ChavePIX = pc("QR_CODE_CHAVE_PIX").asString();
        qr.RecebedorNome = t.Cedente.Nome;
        qr.RecebedorCEP = t.Cedente.Endereco.CEP;
        qr.RecebedorCidade = t.Cedente.Endereco.Cidade;
        qr.RecebedorUF = t.Cedente.Endereco.Estado;
        qr.Ambiente = 1;
        qr.TimeOut = 90000;
        qr.CodigoBanco = QString::number(Codigo_Banco, 'f', 0);
        qr.ClientID = pc("QR_CODE_CLIENT_ID").asString();
        qr.ClientSecret = pc("QR_CODE_CLIENT_SECRET").asString();
        qr.ArqChavePrivada = pc("QR_CODE_CAMINHO_ARQ_KEY").asString();
        qr.ArqCertificado = pc("QR_CODE_CAMINHO_CERTIFICADO").asString();
        qr.CompradorDocumento = t.Sacado.NumeroCPFCGC;
        qr.CompradorNome = t.Sacado.Nome;
        qr.Vencimento = t.DataVencimento;
        qr.DiasPagarAposVenc = 0;
        qr.ValorOriginal = t.ValorDocumento;
    } else {
        t.EmissaoQrCode.Gerar = 0;
    }
}
