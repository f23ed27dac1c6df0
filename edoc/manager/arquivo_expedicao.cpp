#include "edoc/manager/arquivo_expedicao.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace edoc::manager {

namespace {

bool ehNumero(const db::Field& f) {
    return f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Currency ||
           f.dataType() == db::FieldType::Integer;
}

// Text files go out in the workstation's ANSI code page, as the customers' importers read them.
QByteArray ansi(const QString& texto) {
    auto codificador = QStringEncoder("windows-1252");
    return codificador.isValid() ? QByteArray(codificador(texto)) : texto.toLatin1();
}

QString extensao(const QString& formato) {
    if (formato == "E") return ".csv";
    if (formato == "J") return ".json";
    return ".txt";
}

// An edit mask laid over the value: "9", "0", "#", "A", "L", "C" take the value's next character (a blank
// when it has run out); any other character of the mask is written as it stands.
QString mascaraEdicao(const QString& mascara, const QString& valor) {
    QString saida;
    int i = 0;
    for (QChar m : mascara) {
        if (QString("90#ALC").contains(m))
            saida += i < valor.size() ? valor[i++] : QChar(' ');
        else
            saida += m;
    }
    return saida;
}

}  // namespace

TArquivoExpedicao::TArquivoExpedicao(db::Database& banco, std::function<void(const QString&, bool)> log)
    : banco_(banco), log_(std::move(log)) {}

QString TArquivoExpedicao::formatoLayoutExpedicao(int idLayout) {
    return banco_.connection()
        .scalar("SELECT FORMATO FROM KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID",
                {{"ID", idLayout}})
        .toString();
}

QString TArquivoExpedicao::formatarNumeroLayout(const QString& mascara, const QVariant& numero) {
    QString m = mascara;
    m.replace(',', '.').remove("FM", Qt::CaseInsensitive);
    QString t = banco_.connection()
                    .scalar("SELECT TO_CHAR(:X, :M) FROM DUAL", {{"X", numero}, {"M", "FM" + m}})
                    .toString();
    t = t.rightJustified(m.size(), ' ', true).trimmed();
    if (mascara.contains(',')) t.replace('.', ',');
    return t;
}

QString TArquivoExpedicao::formatarDataHoraLayout(const QString& valor, const QString& mascara) {
    return banco_.connection()
        .scalar("SELECT TO_CHAR(TO_DATE(:V, 'DD/MM/YYYY HH24:MI:SS'), :M) FROM DUAL",
                {{"V", valor}, {"M", QString(mascara).replace(',', '.')}})
        .toString();
}

QString TArquivoExpedicao::completarTextoLayout(const QString& mascara, const QString& valor) {
    const QString v = valor.isEmpty() ? QStringLiteral(" ") : valor;
    return v.leftJustified(mascara.size(), ' ', true);
}

// A value that reads as a date is re-written with the mask as a date format; else, with a "9" in the mask
// (not for fixed text), the mask is laid over it as an edit mask.
QString TArquivoExpedicao::passoData(const QString& valor, const QString& mascara, bool fixo,
                                     bool comMascaraEdicao) {
    const QString t = valor.trimmed();
    const bool data = QDateTime::fromString(t, "dd/MM/yyyy HH:mm:ss").isValid() ||
                      QDateTime::fromString(t, "dd/MM/yyyy HH:mm").isValid() ||
                      QDate::fromString(t, "dd/MM/yyyy").isValid();
    if (data && !mascara.isEmpty()) {
        QString completo = t;
        if (completo.size() == 10)
            completo += " 00:00:00";
        else if (completo.size() == 16)
            completo += ":00";
        return formatarDataHoraLayout(completo, mascara);
    }
    if (comMascaraEdicao && mascara.contains('9') && !fixo) return mascaraEdicao(mascara, valor);
    return valor;
}

QString TArquivoExpedicao::valor(db::Query& dados, int n, const Campo& campo, const QString& formato,
                                 bool regraA) {
    db::Field& f = dados.field(n - 1);
    const QString& m = campo.mascara;
    const QString d = campo.descricao;
    campoEmMaos_ = QString::number(n) + " - " + f.fieldName();
    if (ehNumero(f)) {
        if (f.isNull() && m.startsWith('9')) return QStringLiteral(" ");
        return formatarNumeroLayout(m, f.isNull() ? QVariant(0) : f.value());
    }
    const bool fixo = d.startsWith("Texto Fixo");
    const bool hora = d.toUpper().contains("HORA");
    const QString texto = f.asString();
    QString v;
    if (regraA) {
        if (fixo)
            v = m;
        else if (d.startsWith("Data"))
            v = texto;
        else if (hora)
            v = formatarDataHoraLayout(texto, m);
        else if (!m.startsWith('0') && !m.startsWith('9'))
            v = completarTextoLayout(m, texto);
        else
            v = formatarNumeroLayout(m, texto.isEmpty() ? QVariant(0) : QVariant(texto.toDouble()));
        return passoData(v, m, fixo, true);
    }
    const bool zeros = d.startsWith("Zeros");
    const QString separador = formato == "P" ? ";" : formato == "I" ? "|" : QString();
    if (fixo)
        v = separador.isEmpty() ? m : QString(m).replace(separador, " ");
    else if (formato == "T" && zeros)
        v = m;
    else if (hora)
        v = formatarDataHoraLayout(texto, m);
    else if (zeros)
        v = m;
    else
        v = QString(texto).replace(',', '.');
    return passoData(v, m, fixo, formato != "T");
}

QList<TArquivoExpedicao::Campo> TArquivoExpedicao::camposLayout(int idLayout) {
    db::Query q(&banco_);
    q.setSql(
        "SELECT A.CAMPO, D.CAMPO DISPONIVEL, D.DESCRICAO, A.FORMATO FROM KORVA_VEN.V_ARQUIVO_EXPEDICAO A\n"
        "  LEFT JOIN KORVA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = A.CAMPO\n"
        " WHERE A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID ORDER BY A.ORDEM");
    q.paramByName("ID").setValue(idLayout);
    q.open();
    static const QRegularExpression identificador("^[A-Za-z][A-Za-z0-9_]*$");
    QList<Campo> campos;
    for (q.first(); !q.eof(); q.next()) {
        // A field the data view does not offer (any more) is left out of the file; the offered ones reach
        // the query only as plain column names.
        if (q.fieldByName("DISPONIVEL").isNull()) continue;
        const QString campo = q.fieldByName("CAMPO").asString();
        if (!identificador.match(campo).hasMatch())
            throw std::runtime_error(("O campo " + campo + " do Layout " + QString::number(idLayout) +
                                      " não está entre os campos disponíveis para o Arquivo Expedição.")
                                         .toStdString());
        campos << Campo{campo, q.fieldByName("DESCRICAO").asString(), q.fieldByName("FORMATO").asString()};
    }
    return campos;
}

QStringList TArquivoExpedicao::linhasArquivo(db::Query& dados, const QList<Campo>& campos,
                                             const QString& formato) {
    QStringList linhas;
    if (formato == "E") {
        QStringList cab;
        for (int i = 0; i < dados.fieldCount(); ++i) cab << dados.field(i).fieldName();
        linhas << cab.join(';');
    }
    for (dados.first(); !dados.eof(); dados.next()) {
        QStringList valores;
        for (int n = 1; n <= campos.size(); ++n) {
            const Campo& c = campos[n - 1];
            if (formato == "F") {
                valores << valor(dados, n, c, formato, true);
            } else if (formato == "E") {
                const QString v = valor(dados, n, c, formato, true);
                valores << (ehNumero(dados.field(n - 1)) ? v : v.trimmed());
            } else if (formato == "P" || formato == "I") {
                valores << valor(dados, n, c, formato, n == 1).trimmed();
            } else if (formato == "T") {
                // The first column keeps a number's decimal comma; after it "," is the separator.
                QString v = valor(dados, n, c, formato, false);
                if (n > 1) v.replace(',', '.');
                while (v.endsWith(' ')) v.chop(1);
                if (n == 1) v = v.trimmed();
                valores << v;
            }
        }
        const QString separador = formato == "P"   ? ";"
                                  : formato == "I" ? "|"
                                  : formato == "T" ? ","
                                  : formato == "E" ? ";"
                                                   : "";
        linhas << valores.join(separador);
    }
    return linhas;
}

bool TArquivoExpedicao::gerarArquivoExpedicao(const NotaExpedicao& nota, int idLayout) {
    db::Query emails(&banco_);
    emails.setSql(
        "SELECT EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ENTIDADE AND TIPO_MAIL = 'FA' "
        "ORDER BY ID_ENTIDADE_EMAIL");
    emails.paramByName("ENTIDADE").setValue(nota.idEntidadeDest);
    emails.open();

    QList<Campo> campos;
    try {
        campos = camposLayout(idLayout);
    } catch (const std::exception& e) {
        erro(QString::fromUtf8(e.what()));
        return false;
    }
    if (campos.isEmpty()) return false;  // a layout without fields has no file to send
    QStringList lista;
    for (const Campo& c : campos)
        lista << "TMP." + c.campo + " \"" + QString(c.descricao).replace('"', "\"\"") + "\"";
    db::Query dados(&banco_);
    dados.setSql("SELECT " + lista.join(",\n       ") +
                 "\n  FROM (SELECT * FROM KORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE ID_NOTA_FISCAL = "
                 ":ID_NOTA_FISCAL) TMP");
    dados.paramByName("ID_NOTA_FISCAL").setValue(nota.idNota);
    dados.open();
    if (dados.isEmpty()) {
        erro(
            "Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para "
            "envio "
            "do Arquivo por E-mail!");
        return false;
    }
    FcontrolaExibicaoMSGExpedicao = true;
    const QString formato = formatoLayoutExpedicao(idLayout);
    // A folder of this run only, removed with its files once the mails are queued.
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/EXPEDICAO_NF" + nota.numeroDocumento + extensao(formato);
    bool enfileirado = false;
    try {
        if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária.");
        QByteArray conteudo;
        if (formato == "J") {
            // Written by hand: the members keep the layout's order, and two columns of the same name (two
            // fixed texts) stay two members.
            const auto json = [](const QJsonValue& v) {
                const QString t =
                    QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
                return t.mid(1, t.size() - 2);
            };
            QStringList linhas;
            for (dados.first(); !dados.eof(); dados.next()) {
                QStringList membros;
                for (int n = 1; n <= campos.size(); ++n) {
                    db::Field& f = dados.field(n - 1);
                    campoEmMaos_ = QString::number(n) + " - " + f.fieldName();
                    QJsonValue v;
                    if (ehNumero(f))
                        v = f.isNull() ? QJsonValue(0) : QJsonValue(f.asFloat());
                    else if (campos[n - 1].descricao.startsWith("Texto Fixo"))
                        v = campos[n - 1].mascara;
                    else
                        v = passoData(f.asString(), campos[n - 1].mascara, false, false);
                    membros << json(f.fieldName()) + ":" + json(v);
                }
                linhas << "{" + membros.join(',') + "}";
            }
            conteudo = ansi("[" + linhas.join(',') + "]\r\n");
        } else if (QString("TPIFE").contains(formato) && formato.size() == 1) {
            const QStringList linhas = linhasArquivo(dados, campos, formato);
            for (const QString& l : linhas) conteudo += ansi(l + "\r\n");
        }
        QFile::remove(arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            throw std::runtime_error(("Não foi possível gravar o arquivo " + arquivo).toStdString());
        f.close();
        bool algum = false;
        for (emails.first(); !emails.eof(); emails.next()) {
            algum = true;
            notificarArquivoExpedicao(arquivo, emails.fieldByName("EMAIL").asString(), nota);
            enfileirado = enfileirado || vExisteAutoTexto;
        }
        QFile::remove(arquivo);
        if (!algum)
            erro(
                "Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                "documento " +
                nota.numeroDocumento + "!");
    } catch (const std::exception& e) {
        QFile::remove(arquivo);
        erro(
            "Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
            "configurado "
            "possui o campo " +
            campoEmMaos_ + " com problema de formato." +
            " Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! " +
            QString::fromUtf8(e.what()));
    }
    return enfileirado;
}

// A red line means this note's file did not go out as it should: the closing message must not follow it.
void TArquivoExpedicao::erro(const QString& texto) {
    FcontrolaExibicaoMSGExpedicao = false;
    log_(texto, true);
}

void TArquivoExpedicao::notificarArquivoExpedicao(const QString& arquivo, const QString& endereco,
                                                  const NotaExpedicao& nota) {
    db::Query texto(&banco_);
    texto.setSql(
        "SELECT A.MENSAGEM, A.ASSUNTO, P.REMETENTE_DEFAULT FROM KORVA_VEN.PARAMETROS V\n"
        "  JOIN KORVA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = V.ID_AUTO_TEXTO_EXPED_FAT_EMAIL AND "
        "A.ID_PROCESSO_NOTIFICACAO = 7\n"
        "  JOIN KORVA.PROCESSO_NOTIFICACAO P ON P.ID_PROCESSO_NOTIFICACAO = 7\n"
        " WHERE V.CODIGO_EMPRESA = :EMPRESA");
    texto.paramByName("EMPRESA").setValue(nota.codigoEmpresa);
    texto.open();
    vExisteAutoTexto = !texto.isEmpty();
    if (!vExisteAutoTexto) {
        erro(
            "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
            "configurado! Por "
            "favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!");
        return;
    }
    static const QRegularExpression marca("<NUMERO_PEDIDO>", QRegularExpression::CaseInsensitiveOption);
    const QString mensagem = texto.fieldByName("MENSAGEM").asString().replace(marca, nota.numeroPedido);
    const QString assunto = texto.fieldByName("ASSUNTO").asString().replace(marca, nota.numeroPedido);
    const QString remetente = texto.fieldByName("REMETENTE_DEFAULT").asString();
    QFile f(arquivo);
    const bool propria = !banco_.inTransaction();
    try {
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Arquivo não encontrado: " + arquivo).toStdString());
        const QByteArray bytes = f.readAll();
        if (propria) banco_.startTransaction();
        auto& c = banco_.connection();
        const QVariant id = c.scalar("SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL");
        c.execute(
            "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, "
            "USUARIO_CRIACAO, TIPO,\n"
            "       REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
            "VALUES (:ID, 7, SYSDATE, USER, 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0,\n"
            "        'KORVA_NFE.NOTA_FISCAL', :CHAVE, :EMPRESA)",
            {{"ID", id},
             {"REMETENTE", remetente},
             {"DESTINATARIO", endereco},
             {"ASSUNTO", assunto},
             {"MENSAGEM", mensagem},
             {"CHAVE", QString::number(nota.idNota, 'f', 0)},
             {"EMPRESA", nota.codigoEmpresa}});
        c.execute(
            "INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, "
            "NOME_ARQUIVO)\n"
            "VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)",
            {{"ID", id}, {"ANEXO", bytes}, {"NOME", QFileInfo(arquivo).fileName()}});
        if (propria) banco_.commit();
    } catch (const std::exception& e) {
        erro("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: " +
             QString::fromUtf8(e.what()));
        if (propria && banco_.inTransaction()) banco_.rollback();
    }
}

void TArquivoExpedicao::enviarArquivosExpedicao(const QList<NotaExpedicao>& notas) {
    bool primeira = true;
    for (const NotaExpedicao& nota : notas) {
        FcontrolaExibicaoMSGExpedicao = false;
        db::Query pref(&banco_);
        pref.setSql(
            "SELECT C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC, "
            "L.ID_LAYOUT_ARQUIVO_EXP_REC "
            "EXISTE,\n"
            "       L.ATIVO, L.EXPEDICAO\n"
            "  FROM KORVA_FIN.CLIENTE C\n"
            "  LEFT JOIN KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC L ON L.ID_LAYOUT_ARQUIVO_EXP_REC = "
            "C.ID_LAYOUT_ARQUIVO_EXP_REC\n"
            " WHERE C.ID_ENTIDADE = :ENTIDADE");
        pref.paramByName("ENTIDADE").setValue(nota.idEntidadeDest);
        pref.open();
        if (pref.isEmpty() || pref.fieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").isNull()) continue;
        const int layout = int(pref.fieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").asInteger());
        const QString inicio = "Arquivo Expedição não enviado porque o Layout " + QString::number(layout) +
                               " parametrizado nas Preferências do Cliente " +
                               QString::number(nota.idEntidadeDest, 'f', 0);
        // A layout id that names no layout is no refusal: the note simply finds no fields to write.
        const bool existe = !pref.fieldByName("EXISTE").isNull();
        if (existe && pref.fieldByName("ATIVO").asInteger() != 1) {
            log_(inicio + " não está Ativo.", true);
            continue;
        }
        if (existe && pref.fieldByName("EXPEDICAO").asInteger() != 1) {
            log_(inicio + " não é do tipo Expedição.", true);
            continue;
        }
        if (pref.fieldByName("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").asInteger() != 1) continue;
        if (primeira) {
            log_("Configurando Layout Da Expedição para envio de email...", false);
            log_("Carregando parâmetros...", false);
            primeira = false;
        }
        gerarArquivoExpedicao(nota, layout);
    }
    if (FcontrolaExibicaoMSGExpedicao && vExisteAutoTexto)
        log_("Envio de email com o Layout da Expedição finalizado.", false);
}

}  // namespace edoc::manager
