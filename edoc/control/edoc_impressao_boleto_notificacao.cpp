// The slip's mail notification: a KORVA.NOTIFICACAO row with the slip PDF attached, to the client's
// financial addresses, written through the notification composer for the mail service to send.
#include <QFileInfo>

#include "edoc/control/console_boleto.h"
#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/notify.h"
#include "platform/ui/prompter.h"

namespace {
const QColor kVermelho(Qt::red);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

QString TF_eDocImpressaoBoleto::EmailsFinanceirosEntidade(const QVariant& idEntidade) {
    qryEntidade.close();
    qryEntidade.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
    qryEntidade.open();
    QStringList emails;
    for (qryEntidade.first(); !qryEntidade.eof(); qryEntidade.next())
        emails << qryEntidade.fieldByName(QStringLiteral("EMAIL")).asString();
    qryEntidade.close();
    return emails.join(QLatin1Char(';'));
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho,
                                                         bool Enviar) {
    if (!Enviar) return true;
    {
        db::Query envia;
        envia.setSql(QStringLiteral(
            "SELECT 1 FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.PARAMETROS P\n"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
            "   AND P.ENVIAR_EMAIL_BOLETO = 1"));
        envia.paramByName(QStringLiteral("TITULO")).setAsFloat(SequencialTitulo);
        envia.open();
        if (envia.isEmpty()) return true;  // the company does not mail its slips
    }
    qryDadosEmail.close();
    qryDadosEmail.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsFloat(SequencialTitulo);
    qryDadosEmail.open();
    auto d = [this](const char* nome) -> db::Field& {
        return qryDadosEmail.fieldByName(QString::fromLatin1(nome));
    };
    if (qryDadosEmail.isEmpty()) {
        const QString aviso =
            QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados.");
        if (ConsoleEdocBoleto* console = ConsoleAbertaBoleto())
            console->exibirLog(aviso, kVermelho);
        else if (ImpressaoBoletoPelaTelaTituloReceber)
            throw std::runtime_error(("ATENÇÃO! " + aviso).toStdString());
        else
            ui::prompter().message(ui::MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                                   QStringLiteral("ATENÇÃO! ") + aviso);
        return true;
    }
    const QString destinatarios = EmailsFinanceirosEntidade(d("ID_ENTIDADE").value());
    const QString remetente = d("REMETENTE_DEFAULT").asString();

    auto notify = std::make_unique<TF_Notify>(this);
    auto notificacao = std::make_shared<TNotificacoes>();
    notificacao->chave = d("SEQUENCIAL_TITULO_RECEBER").value();
    notificacao->tabela = QStringLiteral("KORVA_FIN.TITULO_RECEBER");
    notificacao->remetente = remetente;
    notificacao->destinatario = destinatarios;
    notificacao->assunto = d("ASSUNTO").value();
    notificacao->mensagem = d("MENSAGEM").value();
    notificacao->nome = d("RAZAO_SOCIAL").value();
    notificacao->codigoEmpresa = d("CODIGO_EMPRESA").value();
    notificacao->idProcesso = d("ID_PROCESSO_NOTIFICACAO").value();
    notificacao->Entidade->idEntidade = d("ID_ENTIDADE").value();
    TEntidade& e = *notificacao->Entidade;
    for (const char* tag : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP",
                            "EMPRESA_UF", "EMPRESA_CIDADE"})
        e.adicionarTag(QStringLiteral("<%1>").arg(QLatin1String(tag)), d(tag).asString());
    e.adicionarTag(QStringLiteral("<CLIENTE_CNPJ>"), d("CLIENTE_CNPJ").asString());
    e.adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), d("RAZAO_SOCIAL").asString());
    for (const char* tag : {"CLIENTE_LISTA_ATRASADOS", "CLIENTE_TOTAL_ATRASADOS", "CLIENTE_LISTA_VENCER",
                            "CLIENTE_TOTAL_VENCER", "CLIENTE_LISTA_ABERTOS", "CLIENTE_TOTAL_ABERTOS",
                            "CLIENTE_LIMITE_CREDITO", "CLIENTE_SALDO_LIMITE_CREDITO"})
        e.adicionarTag(QStringLiteral("<%1>").arg(QLatin1String(tag)), QString());
    e.adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
                   d("DATA_VENCIMENTO").isNull()
                       ? QString()
                       : d("DATA_VENCIMENTO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    e.adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), d("NOTA_SAIDA").asString());

    const QString anexo = !Caminho.isEmpty() ? Caminho : carregarBoleto(SequencialTitulo);
    if (!anexo.isEmpty()) {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = QFileInfo(anexo).fileName();
        a->caminhoArquivo = anexo;
        a->tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(anexo);
        notificacao->ListaAnexos.append(a);
        e.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), a->nomeArquivo);
    }
    qryDadosEmail.close();

    if (!destinatarios.trimmed().isEmpty() && !remetente.trimmed().isEmpty()) {
        ListaNotificacoes lista;
        lista.append(notificacao);
        return notify->notificar(lista);
    }

    // A missing sender or recipient is said once per window, on the console's log or, with no console
    // open, to the user; the call that says it fails, the later slips of the window go on to their print.
    if (AvisoNotificacaoExibido) return true;
    db::Query nota;
    nota.setSql(QStringLiteral(
        "SELECT NF.NUMERO_DOCUMENTO, NF.SERIE\n"
        "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RL, KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL "
        "NF\n"
        " WHERE RL.SEQUENCIAL_TITULO_RECEBER = :TITULO AND NS.SEQUENCIAL_NOTA_SAIDA = "
        "RL.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND NS.SITUACAO = 'I' AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A'"));
    nota.paramByName(QStringLiteral("TITULO")).setAsFloat(SequencialTitulo);
    nota.open();
    const QString numero =
        nota.isEmpty() ? QString() : nota.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asString();
    const QString serie = nota.isEmpty() ? QString() : nota.fieldByName(QStringLiteral("SERIE")).asString();
    QStringList avisos;
    if (remetente.trimmed().isEmpty())
        avisos << QStringLiteral(
                      "É necessário informar o email do remetente(Processo Notificação 1) para a NFe ") +
                      numero + QStringLiteral(" série ") + serie;
    if (destinatarios.trimmed().isEmpty())
        avisos << QStringLiteral(
                      "É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                      "Entidade) para a NFe ") +
                      numero + QStringLiteral(" série ") + serie;
    if (ConsoleEdocBoleto* console = ConsoleAbertaBoleto()) {
        for (const QString& a : avisos) console->exibirLog(a, kVermelho);
    } else {
        ui::prompter().message(ui::MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                               avisos.join(QStringLiteral("\r\n")));
    }
    AvisoNotificacaoExibido = true;
    return false;
}
