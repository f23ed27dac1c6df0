// Service notes through the document manager. The consultations ask eleven fields without a status code;
// the reply line is read by the shared line reader with an empty status code put in third place.
#include "edoc/manager/servico_nfse.h"

#include <QMap>
#include <QRegularExpression>

#include "edoc/manager/gerador_nfe.h"
#include "edoc/manager/tx2.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace edoc::manager {

namespace {

const char* const kCamposConsulta =
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc";

// The print data: invoice number, net total, due date (or "Parcelado"), service place, amount in words and
// the taker's billing address.
const char* const kSqlDadosImpressao = R"SQL(SELECT 'NumeroFatura=' || (SELECT MAX(D.NUMERO) FROM KORVA_NFE.DUPLICATA D WHERE D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)
       || '|ValorTotalLiquido=' || TO_CHAR(ROUND(NVL(T.TOTAL, 0), 2), 'FM999999990.00')
       || '|DataVencimentoFatura=' || CASE WHEN T.QTD = 1 THEN TO_CHAR(T.VENCIMENTO, 'DD/MM/YYYY') ELSE 'Parcelado' END
       || '|PrestacaoServ=xxxxx'
       || '|ValorExtenso=' || KORVA.EXTENSO(ROUND(NVL(T.TOTAL, 0), 2))
       || '|EndCobranca=' || NVL(CL.ENDERECO_COBRANCA, N.LOGRADOURO_DEST) DADOSIMPRESSAO,
       N.ID_NOTA_FISCAL
  FROM KORVA_NFE.NOTA_FISCAL N
  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN (SELECT D.ID_NOTA_FISCAL, SUM(TO_NUMBER(D.VALOR)) TOTAL, COUNT(*) QTD, MAX(D.DATA_VENCIMENTO) VENCIMENTO
               FROM KORVA_NFE.DUPLICATA D GROUP BY D.ID_NOTA_FISCAL) T ON T.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)SQL";

// The manager's standard layout, for a company outside Birigui.
const char* const kSqlTagsNFSe = R"SQL(SELECT N.NUMERO_DOCUMENTO NumeroRps, N.SERIE SerieRps,
       TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') DataEmissao, '6' TipoTributacao,
       E.CODIGO_MUNICIPIO CodigoCidadePrestacao,
       N.NOME_DEST RazaoSocialTomador, N.LOGRADOURO_DEST EnderecoTomador, N.NUMERO_DEST NumeroTomador,
       N.MUNICIPIO_DEST DescricaoCidadeTomador, N.DEST_CODIGO_MUNICIPIO CodigoCidadeTomador, N.UF_DEST UfTomador,
       '1058' PaisTomador, KORVA.SO_NUMERO(N.FONE_DEST) TelefoneTomador, KORVA.SO_NUMERO(N.CEP_DEST) CepTomador,
       N.BAIRRO_DEST BairroTomador, KORVA.SO_NUMERO(N.CNPJ_CPF_DEST) CpfCnpjTomador,
       KORVA.SO_NUMERO(N.IE_DEST) InscricaoEstadualTomador, N.INSCRICAO_MUNICIPAL_DEST InscricaoMunicipalTomador,
       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFE = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END InscricaoMunicipalPrestador,
       E.RAZAO_SOCIAL razaoSocialPrestador, N.CODIGO_TRIBUTACAO_MUNICIPIO CodigoTributacaoMunicipio,
       (SELECT TO_CHAR(ROUND(SUM(NVL(I.VALOR_PIS, 0)), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) ValorPis,
       (SELECT TO_CHAR(ROUND(SUM(NVL(I.VALOR_COFINS, 0)), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) ValorCofins,
       (SELECT TO_CHAR(ROUND(SUM(TO_NUMBER(I.VALOR_TOTAL) * NVL(I.ALIQ_CSLL, 0) / 100), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) ValorCsll,
       (SELECT TO_CHAR(ROUND(SUM(TO_NUMBER(I.VALOR_TOTAL) * NVL(I.ALIQ_IR, 0) / 100), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) ValorIr,
       (SELECT TO_CHAR(ROUND(SUM(TO_NUMBER(I.VALOR_TOTAL) * NVL(I.ALIQ_INSS, 0) / 100), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) ValorInss,
       (SELECT TO_CHAR(SUM(TO_NUMBER(I.QUANTIDADE))) FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) QuantidadeServicos,
       G.DESCRICAO DiscriminacaoServico, TO_CHAR(ROUND(TO_NUMBER(G.VALOR_UNITARIO), 2), 'FM999999990.00') ValorUnitarioServico,
       TO_CHAR(G.ALIQUOTA_ISS, 'FM990.00') AliquotaISS, '2' IssRetido, TO_CHAR(N.ID_NOTA_FISCAL) idIntegracao,
       :DADOS_IMPRESSAO || '|Observacao=' || NVL(N.OBSERVACOES_CORPO, '') dadosimpressao,
       N.ID_NOTA_FISCAL
  FROM KORVA_NFE.NOTA_FISCAL N
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KORVA_NFE.ITEM_NOTA G ON G.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
       AND G.ID_ITEM_NOTA = (SELECT MIN(X.ID_ITEM_NOTA) FROM KORVA_NFE.ITEM_NOTA X WHERE X.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
                                AND TO_NUMBER(X.VALOR_TOTAL) = (SELECT MAX(TO_NUMBER(Y.VALOR_TOTAL)) FROM KORVA_NFE.ITEM_NOTA Y
                                                                 WHERE Y.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL))
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND UPPER(E.CIDADE) <> 'BIRIGUI')SQL";

// Birigui's layout: the RPS header and the taker; invoices and service lines follow in their own groups.
const char* const kSqlTagsBirigui = R"SQL(SELECT N.NUMERO_DOCUMENTO Numerort, N.SERIE codigoseriert,
       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') DataEmissaoRT, '0' NumeroNfd, N.SERIE CodSerieDocumento,
       N.CODIGO_TRIBUTACAO_MUNICIPIO CodNaturezaOperacao, E.CODIGO_MUNICIPIO CodigoCidade,
       CASE WHEN P.IDENTIFICACAO_AMBIENTE_NFE = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END InscricaoMunicipalEmissor,
       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') DataEmissao,
       N.NOME_DEST RazaoTomador, N.NOME_DEST NomeFantasiaTomador, N.LOGRADOURO_DEST EnderecoTomador,
       N.NUMERO_DEST NumeroTomador, N.MUNICIPIO_DEST CidadeTomador, N.UF_DEST EstadoTomador, 'Brasil' PaisTomador,
       KORVA.SO_NUMERO(N.FONE_DEST) FoneTomador, KORVA.SO_NUMERO(N.FONE_DEST) FaxTomador,
       KORVA.SO_NUMERO(N.CEP_DEST) CepTomador, N.BAIRRO_DEST BairroTomador, E.EMAIL_FINANCEIRO EmailTomador,
       CASE WHEN LENGTH(KORVA.SO_NUMERO(N.CNPJ_CPF_DEST)) = 14 THEN '2' ELSE '1' END tppessoa,
       KORVA.SO_NUMERO(N.CNPJ_CPF_DEST) CPFCNPJTomador, KORVA.SO_NUMERO(N.IE_DEST) InscricaoEstadualTomador,
       N.INSCRICAO_MUNICIPAL_DEST InscricaoMunicipalTomador, N.OBSERVACOES_CORPO Observacao,
       '' Transportadora, '' CpfCnpjTransportadora,
       (SELECT TO_CHAR(ROUND(SUM(NVL(I.VALOR_PIS, 0)), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) Pis,
       (SELECT TO_CHAR(ROUND(SUM(NVL(I.VALOR_COFINS, 0)), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) Cofins,
       (SELECT TO_CHAR(ROUND(SUM(TO_NUMBER(I.VALOR_TOTAL) * NVL(I.ALIQ_CSLL, 0) / 100), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) Csll,
       (SELECT TO_CHAR(ROUND(SUM(TO_NUMBER(I.VALOR_TOTAL) * NVL(I.ALIQ_IR, 0) / 100), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) Irrf,
       (SELECT TO_CHAR(ROUND(SUM(TO_NUMBER(I.VALOR_TOTAL) * NVL(I.ALIQ_INSS, 0) / 100), 2), 'FM999999990.00') FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) Inss,
       '' DescDeducoesConstrucao, '0' TotalDeducoesConstrucao, 'True' TributadoNoMunicipio,
       :DADOS_IMPRESSAO DADOSIMPRESSAO, TO_CHAR(N.ID_NOTA_FISCAL) idIntegracao,
       N.ID_NOTA_FISCAL
  FROM KORVA_NFE.NOTA_FISCAL N
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND UPPER(E.CIDADE) = 'BIRIGUI')SQL";

const char* const kSqlFatura = R"SQL(SELECT D.VALOR, D.NUMERO NUMERO_TITULO, TO_CHAR(D.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO,
       (SELECT COUNT(*) FROM KORVA_NFE.DUPLICATA X WHERE X.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL) CONT
  FROM KORVA_NFE.DUPLICATA D
 WHERE D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY D.DATA_VENCIMENTO, D.NUMERO)SQL";

const char* const kSqlItensBirigui = R"SQL(SELECT I.QUANTIDADE Quantidade, I.DESCRICAO Descricao, I.CODIGO_ATIVIDADE Codatividade,
       TO_CHAR(ROUND(TO_NUMBER(I.VALOR_UNITARIO), 2), 'FM999999990.00') ValorUnitario,
       TO_CHAR(I.ALIQUOTA_ISS, 'FM990.00') Aliquota, I.ID_ITEM_NOTA
  FROM KORVA_NFE.ITEM_NOTA I
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA)SQL";

// The text between `abre` and the next ")" of a line, or "".
QString entre(const QString& linha, const QString& abre) {
    const qsizetype i = linha.indexOf(abre, 0, Qt::CaseInsensitive);
    if (i < 0) return {};
    const qsizetype inicio = i + abre.size();
    const qsizetype fim = linha.indexOf(')', inicio);
    return fim < 0 ? linha.mid(inicio) : linha.mid(inicio, fim - inicio);
}

}  // namespace

TServicoNFSe::TServicoNFSe(ClienteManager& manager, PortaNFSe porta) : manager_(manager), porta_(std::move(porta)) {}

void TServicoNFSe::log(const QString& texto, const QColor& cor) const {
    if (porta_.log) porta_.log(texto, cor);
}

bool TServicoNFSe::variantBirigui() const {
    return manager_.parametros().cidade.trimmed().compare("BIRIGUI", Qt::CaseInsensitive) == 0;
}

QStringList TServicoNFSe::gerarNFSe(double idNota) {
    QStringList texto{"INCLUIRRPS"};
    QVariant dados;
    {
        db::Query q;
        q.setSql(kSqlDadosImpressao);
        q.paramByName("ID_NOTA_FISCAL").setValue(idNota);
        q.open();
        if (!q.isEmpty()) dados = q.fieldByName("DADOSIMPRESSAO").value();
    }
    const QString impressora = porta_.impressora ? porta_.impressora().trimmed() : QString();
    auto linhaImpressora = [&] {
        if (!impressora.isEmpty()) texto << "IMPRESSORA=" + impressora;
    };
    // The e-mail lines the manager mails the note with after authorisation: the recipient's and the
    // carrier's billing addresses separated by ";", the carrier's alone as recipient; nothing without any.
    auto email = [&] {
        const EmailsNota e = buscarEmailsNota(idNota);
        const QString destinatarios = QString(e.destinatarios).replace(',', ';');
        const QString transportadora = QString(e.transportadora).replace(',', ';');
        if (destinatarios.isEmpty() && transportadora.isEmpty()) return;
        if (!destinatarios.isEmpty() && !transportadora.isEmpty())
            texto << "EmailDestinatario=" + destinatarios << "EmailCCo=" + transportadora;
        else
            texto << "EmailDestinatario=" + (destinatarios.isEmpty() ? transportadora : destinatarios);
        texto << "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : " + e.numero_documento
              << "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ";
    };
    if (!variantBirigui()) {
        db::Query tags;
        tags.setSql(kSqlTagsNFSe);
        tags.paramByName("ID_NOTA_FISCAL").setValue(idNota);
        tags.paramByName("DADOS_IMPRESSAO").setValue(dados.isNull() ? QVariant(" ") : dados);
        tags.open();
        if (!tags.isEmpty()) adicionarCamposTX2(texto, tags);
        linhaImpressora();
        email();
        texto << "SALVARRPS";
    } else {
        db::Query tags;
        tags.setSql(kSqlTagsBirigui);
        tags.paramByName("ID_NOTA_FISCAL").setValue(idNota);
        tags.paramByName("DADOS_IMPRESSAO").setValue(dados);
        tags.open();
        if (!tags.isEmpty()) adicionarCamposTX2(texto, tags);
        linhaImpressora();
        texto << "SALVARRPS";
        db::Query faturas;
        faturas.setSql(kSqlFatura);
        faturas.paramByName("ID_NOTA_FISCAL").setValue(idNota);
        faturas.open();
        if (!faturas.isEmpty() && faturas.fieldByName("CONT").asInteger() > 1)
            for (faturas.first(); !faturas.eof(); faturas.next())
                texto << "INCLUIRFATURA"
                      << "NumFatura=" + faturas.fieldByName("NUMERO_TITULO").asString()
                      << "VencimentoFatura=" + faturas.fieldByName("DATA_VENCIMENTO").asString()
                      << "ValorFatura=" + faturas.fieldByName("VALOR").asString() << "SALVARFATURA";
        db::Query itens;
        itens.setSql(kSqlItensBirigui);
        itens.paramByName("ID_NOTA_FISCAL").setValue(idNota);
        itens.open();
        for (itens.first(); !itens.eof(); itens.next()) {
            texto << "INCLUIRSERVICO";
            adicionarCamposTX2(texto, itens);
            texto << "SALVARSERVICO";
        }
        email();
    }
    try {
        db::Query q;
        q.setSql("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :TX2 WHERE ID_NOTA_FISCAL = :ID");
        q.paramByName("TX2").setAsMemo(texto.join("\r\n"));
        q.paramByName("ID").setValue(idNota);
        q.execSQL();
    } catch (const std::exception&) {
        // The stored text is a record of what was sent: it never stops the send.
    }
    return texto;
}

void TServicoNFSe::enviarLoteNFSe(const QList<NotaNFSe>& notas) {
    log("Montando lote de envio NFSe...");
    const QString cidade = manager_.parametros().cidade;
    QStringList lote{"formato=tx2"};
    if (!variantBirigui()) lote << "padrao=TecnoNFSe";
    lote << "nomecidade=" + cidade;
    QString numeroAtual;
    QMap<QString, QString> numeroPorIntegracao;
    for (const NotaNFSe& n : notas) {
        porta_.emProcessamento(n.id);
        lote << gerarNFSe(n.id);
        numeroAtual = n.numero;
        numeroPorIntegracao.insert(QString::number(qint64(n.id)), n.numero);
        log("NFSe " + n.numero + " adicionada ao lote.");
    }
    log("Enviando Lote...aguardando retorno...");
    const QString resposta = manager_.postLote("nfse/envia", lote);
    const QStringList linhas = resposta.split(QRegularExpression("\r\n|\n|\r"), Qt::SkipEmptyParts);
    for (QString linha : linhas) {
        try {
            if (linha.toUpper().contains(QString("EspdManNFSeJaExiste").toUpper())) {
                linha = consultarNFSeExistente(linha);
            } else {
                const QString handle = manager_.campos(linha).value(0);
                if (handle.isEmpty()) break;
                manager_.validaException(linha);
                // The key is asked for the RPS of this line (its integration id is the note's id); a line
                // without one takes the batch's last note.
                if (porta_.informaChave)
                    porta_.informaChave(numeroPorIntegracao.value(manager_.campos(linha).value(1).trimmed(), numeroAtual));
                manager_.postCampos("nfse/resolve", {{"NomeCidade", cidade}, {"Handle", handle}});
                linha = consultarNFSePorHandle(handle);
            }
            manager_.validaException(linha);
            const TRetornoManager r = lerRetornoNFSe(linha);
            tratarSituacaoNFSe(r);
            if (porta_.exibirRetorno) porta_.exibirRetorno(r);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            log(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

TRetornoManager TServicoNFSe::lerRetornoNFSe(const QString& linha) const {
    // The eleven asked fields in the shared reader's places: no status code comes back.
    QStringList c = manager_.campos(linha);
    while (c.size() < 11) c << QString();
    c.insert(2, QString());
    TRetornoManager r;
    manager_.situacaoPorDescricao(c.join(manager_.delimitador()), r, 0, AbaDocumento::NFSe);
    if (!r.chaveAcesso.isEmpty()) r.id_documento = r.chaveAcesso.toInt();
    const QString s = r.situacao.toUpper();
    if (s == "REGISTRADA" || s == "PENDENTE") r.situacao = "D";
    if (r.descricaoRetorno.isEmpty()) r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

void TServicoNFSe::tratarSituacaoNFSe(const TRetornoManager& r) {
    const double id = r.id_documento;
    if (r.situacao == "A")
        porta_.autorizada(r);
    else if (r.situacao == "G")
        porta_.denegada(id);
    else if (r.situacao == "C")
        porta_.cancelada(id, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento);
    else if (r.situacao == "P")
        porta_.emProcessamento(id);
    else if (r.situacao == "D") {
        descartarNFSe(id);
        porta_.emDigitacao(id);
    }
}

QString TServicoNFSe::consultarNFSePorHandle(const QString& handle) {
    return manager_.get("nfse/consulta", QString("Campos=") + kCamposConsulta +
                                             "&visao=TspdNFSe&Filtro=handle=" + ClienteManager::valor(handle));
}

QString TServicoNFSe::consultarNFSePorIntegracao(const QString& id) {
    return manager_.get("nfse/consulta", QString("Campos=") + kCamposConsulta +
                                             "&visao=TspdNFSe&Filtro=idintegracao=" + ClienteManager::valor(id));
}

QString TServicoNFSe::consultarNFSePorRps(const QString& cnpj, const QString& numero, const QString& serie) {
    return manager_.get("nfse/consulta", QString("Campos=") + kCamposConsulta + "&Visao=TspdNFSe&Filtro=cnpj=" +
                                             ClienteManager::valor(cnpj) + "+and+nrps=" +
                                             ClienteManager::valor(numero) + "+and+serie=" +
                                             ClienteManager::valor(serie));
}

QString TServicoNFSe::consultarNFSeExistente(const QString& linha) {
    return consultarNFSePorRps(manager_.parametros().cnpj, entre(linha, "rps("), entre(linha, "série("));
}

bool TServicoNFSe::nfseLocalizada(const QString& resposta) { return !resposta.toUpper().contains("NENHUM"); }

QString TServicoNFSe::buscarHandleNFSe(double id) {
    const QString cnpj = manager_.parametros().cnpj;
    const QString idTexto = QString::number(qint64(id));
    const QString resposta =
        manager_.get("nfse/consulta", "limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=" +
                                          ClienteManager::valor(cnpj) + "+and+idintegracao=" + idTexto);
    if (resposta.toUpper().contains("NENHUM"))
        throw std::runtime_error(
            ("NFSe não encontrada no Manager e-Doc! CNPJ " + cnpj + "Código Integração: " + idTexto).toStdString());
    return resposta.trimmed();
}

void TServicoNFSe::descartarNFSe(double id) {
    try {
        const QString handle = buscarHandleNFSe(id);
        manager_.validaException(manager_.postCampos("nfse/descarta", {{"NomeCidade", manager_.parametros().cidade}, {"handle", handle}}));
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao descartar NFse do Manager e-Doc!" + QString::fromUtf8(e.what())).toStdString());
    }
}

void TServicoNFSe::resolverNFSe(const QList<NotaNFSe>& notas) {
    log("Resolvendo...");
    for (const NotaNFSe& n : notas) {
        try {
            log("NFSe " + n.numero);
            log("Consultando primeira tentativa...");
            QString resposta = consultarNFSePorIntegracao(QString::number(qint64(n.id)));
            manager_.validaException(resposta);
            if (!nfseLocalizada(resposta)) {
                log("  NFSe não localizada...");
                log("Consultando segunda tentativa......");
                resposta = consultarNFSePorRps(manager_.parametros().cnpj, n.numero, n.serie);
                manager_.validaException(resposta);
            }
            if (nfseLocalizada(resposta)) {
                log("Resolvendo NFSe...");
                const TRetornoManager r = lerRetornoNFSe(resposta.trimmed());
                tratarSituacaoNFSe(r);
                if (porta_.exibirRetorno) porta_.exibirRetorno(r);
            } else {
                porta_.emDigitacao(n.id);
                log("  NFSe não localizada, envie-a novamente...");
            }
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            log(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

void TServicoNFSe::enviarEmailNFSe(const NotaNFSe& n) {
    log("Configurando envio de email...");
    log("Carregando parâmetros...");
    db::Query q;
    q.setSql(
        "SELECT EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ENTIDADE AND TIPO_MAIL = 'FA' "
        "GROUP BY ID_ENTIDADE, EMAIL, TIPO_MAIL ORDER BY EMAIL");
    q.paramByName("ENTIDADE").setValue(n.idEntidadeDest);
    q.open();
    if (q.eof()) {
        log("Não existe email cadastrado para destinatário: " + n.nomeDest + ", nota :" + n.numero, Qt::red);
        return;
    }
    const ParametrosManager& p = manager_.parametros();
    for (q.first(); !q.eof(); q.next()) {
        const QString resposta = manager_.postListaCodificada(
            "nfse/email",
            {{"EmailTomador", q.fieldByName("EMAIL").asString().trimmed()},
             {"Handle", buscarHandleNFSe(n.id)},
             {"CNPJ", p.cnpj},
             {"NomeCidade", p.cidade},
             {"EmailCCo", ""},
             {"EmailCC", ""},
             {"Assunto", "Envio de Nota de Serviço Eletronica - " + n.numero},
             {"Texto", "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: " + n.numero}});
        log("Enviando email...");
        log("Recuperando retorno...");
        manager_.validaException(resposta);
        log(resposta.trimmed() + "! Nota: " + n.numero + " ! Destinatário :" + n.nomeDest, Qt::darkGreen);
    }
}

void TServicoNFSe::gerenciaEnvioemailsNFSe(const QList<NotaNFSe>& notas) {
    for (const NotaNFSe& n : notas) {
        try {
            enviarEmailNFSe(n);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            log(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

void TServicoNFSe::verificaSelecaoReenviarEmailNFSe(const QList<NotaNFSe>& notas) {
    QStringList recusadas;
    for (const NotaNFSe& n : notas) {
        const QString s = n.situacao.left(1);
        if (s != "A" && s != "C") recusadas << n.numero;
    }
    if (!recusadas.isEmpty()) {
        ui::showMessage("Para a(s) NFSe(s) " + recusadas.join(',') +
                            " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail "
                            "de NFSes Autorizadas ou Canceladas! ",
                        ui::MessageKind::Warning);
        ui::silentAbort();
    }
    if (notas.isEmpty()) {
        ui::showMessage("Atenção! Selecione uma NFS-e para prosseguir! ", ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

QList<NotaNFSe> notasNFSeSelecionadas() {
    db::Query q;
    q.setSql(
        "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, NVL(N.NOME_DEST, C.NOME) NOME_DEST,\n"
        "       NVL(N.ID_ENTIDADE_DEST, C.ID_ENTIDADE) ID_ENTIDADE_DEST\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");
    q.open();
    QList<NotaNFSe> notas;
    for (; !q.eof(); q.next())
        notas << NotaNFSe{q.fieldByName("ID_NOTA_FISCAL").asFloat(), q.fieldByName("NUMERO_DOCUMENTO").asString(),
                          q.fieldByName("SERIE").asString(),          q.fieldByName("SITUACAO").asString(),
                          q.fieldByName("NOME_DEST").asString(),      q.fieldByName("ID_ENTIDADE_DEST").asFloat()};
    return notas;
}

}  // namespace edoc::manager
