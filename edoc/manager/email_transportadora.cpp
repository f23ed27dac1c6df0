#include "edoc/manager/email_transportadora.h"

#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace edoc::manager {

namespace {

const char* const Q_Transportadora = R"SQL(SELECT NS.SEQUENCIAL_ROMANEIO, T.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO,
       NS.SEQUENCIAL_PEDIDO, NS.NUMERO_NOTA NOTA_SAIDA, NF.DATA_EMISSAO, NF.CHAVE_ACESSO, NS.PESO_BRUTO,
       NS.VALOR_TOTAL, R.PLACA_VEICULO, T.RAZAO_SOCIAL
  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T
 WHERE NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA AND NF.TIPO_DOCUMENTO = 1
   AND R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
   AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND T.ENVIAR_EMAIL_TRANSPORTADORA = 1
   AND NS.SEQUENCIAL_ROMANEIO IN (SELECT NS2.SEQUENCIAL_ROMANEIO
                                    FROM KORVA_MAT.NOTA_SAIDA NS2, KORVA_NFE.NOTA_FISCAL NF2
                                   WHERE NF2.SEQUENCIAL_NOTA = NS2.SEQUENCIAL_NOTA_SAIDA AND NF2.TIPO_DOCUMENTO = 1
                                     AND NF2.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 15))
 ORDER BY NS.SEQUENCIAL_ROMANEIO DESC, NS.SEQUENCIAL_NOTA_SAIDA)SQL";

QString trocar(QString texto, const QString& de, const QString& para) {
    return texto.replace(de, para, Qt::CaseInsensitive);
}

}  // namespace

void enviarEmailTransportadora(const QList<NotaEnviada>& notas, const std::function<void(const QString&)>& log,
                               const AnexosNotificacao& anexos) {
    LimpaClausulaIn(15);
    for (const NotaEnviada& n : notas)
        if (n.situacao == "A") InsereClausulaIn(15, n.id_nota_fiscal.toDouble());
    db::Query q;
    q.setSql(QString::fromUtf8(Q_Transportadora));
    q.open();
    if (q.eof()) return;
    log("Enviando e-mail para Transportadora ...");
    // Every e-mail of the run carries the company and id of the last note handed in.
    const QVariant idNota = notas.last().id_nota_fiscal;
    db::Query ultima;
    ultima.setSql("SELECT CODIGO_EMPRESA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    ultima.paramByName("ID").setValue(idNota);
    ultima.open();
    const QVariant empresa = ultima.fieldByName("CODIGO_EMPRESA").value();

    QVariant romaneio;
    QString transportadora, assunto, mensagem, lista;
    bool temTexto = false;
    QVariant processo;
    QList<std::pair<QString, QString>> enderecos;  // destination, sender
    QStringList chaves;                            // the access keys the e-mail lists
    int contador = 0;
    for (q.first(); !q.eof();) {
        if (romaneio.isNull()) {
            transportadora = q.fieldByName("SEQUENCIAL_TRANSPORTADORA").asString();
            db::Query t;
            t.setSql("SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM KORVA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID");
            t.paramByName("ID").setValue(q.fieldByName("ID_AUTO_TEXTO").value());
            t.open();
            temTexto = !t.eof();
            db::Query e;
            e.setSql("SELECT DISTINCT EM.EMAIL DESTINO, E.MAIL_FATURAMENTO_SAIDA REMETENTE, E.RAZAO_SOCIAL "
                     "  FROM KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ENTIDADE_EMAIL EM, KORVA_FIS.EMPRESA E "
                     " WHERE T.SEQUENCIAL_TRANSPORTADORA = :T AND EM.ID_ENTIDADE = T.ID_ENTIDADE "
                     "   AND E.CODIGO_EMPRESA = :E ORDER BY 1");
            e.paramByName("T").setValue(q.fieldByName("SEQUENCIAL_TRANSPORTADORA").value());
            e.paramByName("E").setValue(empresa);
            e.open();
            enderecos.clear();
            QString nomeEmpresa;
            for (e.first(); !e.eof(); e.next()) {
                enderecos.append({e.field(0).asString(), e.field(1).asString()});
                nomeEmpresa = e.field(2).asString();
            }
            const auto preencher = [&](QString texto) {
                texto = trocar(texto, "<placa_veiculo>", q.fieldByName("PLACA_VEICULO").asString());
                texto = trocar(texto, "<sequencial_romaneio>", q.fieldByName("SEQUENCIAL_ROMANEIO").asString());
                texto = trocar(texto, "<razao_social_empresa>", nomeEmpresa);
                return trocar(texto, "<razao_social_transportadora>", q.fieldByName("RAZAO_SOCIAL").asString());
            };
            assunto = temTexto ? preencher(t.field(0).asString()) : QString();
            mensagem = temTexto ? preencher(t.field(1).asString()) : QString();
            processo = temTexto ? t.field(2).value() : QVariant();
        }
        lista += "     Pedido: " + q.fieldByName("SEQUENCIAL_PEDIDO").asString() + "\r\n" +
                 "     Nota: " + q.fieldByName("NOTA_SAIDA").asString() + "\r\n" +
                 "     Data: " + q.fieldByName("DATA_EMISSAO").asDateTime().toString("dd/MM/yyyy") + "\r\n" +
                 "     Chave de Acesso: " + q.fieldByName("CHAVE_ACESSO").asString() + "\r\n" +
                 "     Peso Bruto: " + q.fieldByName("PESO_BRUTO").asString() + " Kg \r\n" +
                 "     Valor Total: R$ " + q.fieldByName("VALOR_TOTAL").asString() + "\r\n\r\n";
        romaneio = q.fieldByName("SEQUENCIAL_ROMANEIO").value();
        chaves << q.fieldByName("CHAVE_ACESSO").asString();
        ++contador;
        q.next();
        const bool outroRomaneio = q.eof() || q.fieldByName("SEQUENCIAL_ROMANEIO").value() != romaneio;
        if (!outroRomaneio && contador < 10) continue;
        if (!outroRomaneio) lista += "CONTINUE...";
        const QString corpo = trocar(mensagem, "<lista_dados_notas>", lista);
        if (!temTexto) {
            log("Texto de E-mail da Transportadora (" + transportadora + ") não configurado!");
        } else if (enderecos.isEmpty()) {
            log("Nenhum e-mail da Transportadora (" + transportadora + ") configurado!");
        } else {
            bool algum = false;
            for (const auto& [destino, remetente] : enderecos) {
                db::Database& base = *db::defaultDatabase();
                try {
                    base.startTransaction();
                    const double id = ProximoSequencial("KORVA.SQ_NOTIFICACAO");
                    base.connection().execute(
                        "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, "
                        "USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
                        "CODIGO_EMPRESA) VALUES (:ID, :P, TRUNC(SYSDATE), TRIM(USER), 'E', :R, :D, :A, :M, 0, "
                        "'KORVA_NFE.NOTA_FISCAL', :C, :E)",
                        {{"ID", id}, {"P", processo}, {"R", remetente}, {"D", destino}, {"A", assunto},
                         {"M", corpo}, {"C", idNota}, {"E", empresa}});
                    if (anexos)
                        for (const auto& [nome, bytes] : anexos(chaves))
                            base.connection().execute(
                                "INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, "
                                "NOME_ARQUIVO) VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)",
                                {{"ID", id}, {"ANEXO", bytes}, {"NOME", nome}});
                    base.commit();
                    algum = true;
                } catch (const std::exception&) {
                    if (base.inTransaction()) base.rollback();
                    log("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário");
                }
            }
            if (algum)
                log("E-mail do Romaneio (" + romaneio.toString() + ") enviado para Transportadora (" + transportadora +
                    ").");
        }
        contador = 0;
        lista.clear();
        chaves.clear();
        romaneio = QVariant();
    }
    log("Envio de email para Transportadora finalizado.");
}

}  // namespace edoc::manager
