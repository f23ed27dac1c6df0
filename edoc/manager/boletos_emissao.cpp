#include "edoc/manager/boletos_emissao.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include "finance/receivables/plug_boleto.h"
#include "finance/receivables/plug_boleto_campos.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/guard.h"

namespace edoc {

namespace {

// One row per outgoing note of the notes under key 7, newest first; `duplicata` "S" when the order's
// charging species (else the note's) is collected in house ("CA").
// `MARCHANT` counts the load's orders whose representative is the customer itself with a commission of
// composition "R".
const char* const kSqlDocumentosFinanceiros =
    "SELECT N.CODIGO_EMPRESA, RM.DISTRIBUIR,\n"
    "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO PM\n"
    "          JOIN KORVA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE\n"
    "         WHERE PM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND RP.CODIGO_CLIENTE = PM.CODIGO_CLIENTE\n"
    "           AND RP.COMPOSICAO_COMISSAO = 'R') MARCHANT,\n"
    "       NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA, N.ORIGEM,\n"
    "       CASE WHEN NVL(EP.TIPO, EN.TIPO) = 'CA' THEN 'S' ELSE 'N' END DUPLICATA\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  LEFT JOIN KORVA_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA\n"
    " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)\n"
    " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC";

// The receivables of the outgoing notes under key 7 grouped by charging species, account (the
// corresponding one, else the receivable's, else the bank's default) and Supplier Pay authorisation.
const char* const kSqlBoletosPermitidos =
    "SELECT TR.ID_ESPECIE_COBRANCA,\n"
    "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,\n"
    "       TR.SUPPLIER_CODIGO_AUTORIZACAO, CC.NUMERO_CONTA || '-' || CC.DIGITO TEXTO_CONTA\n"
    "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
    "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
    "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC\n"
    "         ON CC.SEQUENCIAL_CONTA_CORRENTE =\n"
    "            NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))\n"
    " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)\n"
    " GROUP BY TR.ID_ESPECIE_COBRANCA,\n"
    "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)),\n"
    "       TR.SUPPLIER_CODIGO_AUTORIZACAO, CC.NUMERO_CONTA || '-' || CC.DIGITO";

bool existeClausulaIn(int chave) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = :C", {{"C", chave}})
               .toInt() > 0;
}

// The slip data of the tab's receivables that go to the outside slip service: open receivables of a
// collection species of authorised notes whose account and species are set up for it ('P'). On the load
// tab the notes of every listed load and of the loads carried under a listed master load; otherwise the
// list's current note.
void abrirParametrosPlugBoleto(const ContextoBoletos& contexto, db::Query& q) {
    db::Connection& c = db::defaultDatabase()->connection();
    q.close();
    q.setSql(finance::receivables::SqlParametrosPlugBoleto(true));
    AlternaBlocosSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
    if (contexto.abaRomaneio) {
        LimpaClausulaIn(9);
        c.execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 9, NS.SEQUENCIAL_NOTA_SAIDA\n"
                  "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
                  "  JOIN KORVA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
                  "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A'\n"
                  " WHERE NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) IN\n"
                  "       (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)");
        AlternaBlocosSQL(q, {"CRITERIO-01"}, true);
    } else {
        LimpaClausulaIn(10);
        c.execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 10, R.SEQUENCIAL_TITULO_RECEBER\n"
                  "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                  "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                  "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A'\n"
                  " WHERE NS.ID_NOTA_FISCAL = :ID",
                  {{"ID", contexto.notaAtual()}});
        AlternaBlocosSQL(q, {"CRITERIO-00"}, true);
    }
    q.setSql(q.sql().text() + " ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ");
    q.paramByName("OPCAO_VALOR").setValue(0);
    q.paramByName("DATA_BASE").setValue(db::serverToday());
    q.open();
}

}  // namespace

// The receivable's our number in a transaction of its own when none is open; "" when it was given, else
// the database's message (the work is rolled back).
QString gerarNossoNumeroTitulo(double sequencial_titulo_receber) {
    db::Database& base = *db::defaultDatabase();
    const bool propria = !base.inTransaction();
    try {
        if (propria) base.startTransaction();
        base.connection().execute("BEGIN korva_fin.pkg_titulo_receber.geranossonumero(:S); END;",
                                  {{"S", sequencial_titulo_receber}});
        if (propria) base.commit();
        return {};
    } catch (const std::exception& e) {
        if (base.inTransaction()) base.rollback();
        return MensagemErroPacote(QString::fromUtf8(e.what()));
    }
}

// The type of the default account of the first receivable the slip service would take. The id list the
// reading fills is put back as it was: the printed-slip path asks this between filling key 9 and using it.
QString tipoRemessaBoleto(const ContextoBoletos& contexto) {
    db::Connection& c = db::defaultDatabase()->connection();
    const int chave = contexto.abaRomaneio ? 9 : 10;
    QList<double> antes;
    {
        db::Query lista;
        lista.setSql("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :C");
        lista.paramByName("C").setAsInteger(chave);
        lista.open();
        for (; !lista.eof(); lista.next()) antes << lista.field(0).asFloat();
    }
    QVariant conta;
    {
        db::Query q;
        abrirParametrosPlugBoleto(contexto, q);
        if (!q.isEmpty()) conta = q.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value();
    }
    LimpaClausulaIn(chave);
    for (double n : antes) InsereClausulaIn(chave, n);
    const QString tipo =
        c.scalar("SELECT CASE WHEN ID_CONTA_PLUGBOLETO IS NOT NULL THEN 'PG' ELSE TIPO_REMESSA END\n"
                 "  FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                 {{"C", conta}})
            .toString()
            .trimmed();
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

bool devolucaoEntradaBoleto(double codigo_empresa) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT NVL(MAX(DEVOLUCAO_ENTRADA_BOLETO), 0) FROM KORVA_MAT.PARAMETRO_MATERIAIS "
                       "WHERE CODIGO_EMPRESA = :E",
                       {{"E", codigo_empresa}})
               .toInt() == 1;
}

// Nothing to issue answers false: a slip run over notes without receivables would find nothing to do.
bool boletosHomologadosNotas() {
    db::Query q;
    q.setSql(kSqlBoletosPermitidos);
    q.open();
    if (q.isEmpty()) return false;
    for (; !q.eof(); q.next()) {
        if (!q.fieldByName("SUPPLIER_CODIGO_AUTORIZACAO").asString().trimmed().isEmpty()) continue;
        if (!BoletoHomologado(q.fieldByName("TEXTO_CONTA").asString(), true,
                              q.fieldByName("ID_ESPECIE_COBRANCA").asFloat(), q.fieldByName("CONTA").asFloat()))
            return false;
    }
    return true;
}

// Keys 8 (collected in house) and 9 (through a bank) from the outgoing notes of the notes under key 7;
// `bancoApenas` leaves key 8 alone.
void separarDocumentosFinanceiros(db::Query& Q_Documentos_Financeiros, bool bancoApenas) {
    if (!bancoApenas) LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    Q_Documentos_Financeiros.close();
    Q_Documentos_Financeiros.setSql(kSqlDocumentosFinanceiros);
    Q_Documentos_Financeiros.open();
    for (; !Q_Documentos_Financeiros.eof(); Q_Documentos_Financeiros.next()) {
        const double nota = Q_Documentos_Financeiros.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
        if (Q_Documentos_Financeiros.fieldByName("DUPLICATA").asString() == "S") {
            if (!bancoApenas) InsereClausulaIn(8, nota);
        } else {
            InsereClausulaIn(9, nota);
        }
    }
}

// The slips after a send: the notes just authorised get their slips generated and mailed (or resent
// when the first note already has a typeable line); the outside service takes them for its types.
void gerarBoletosAposEmissao(db::Query& Q_Notas, const ContextoBoletos& contexto) {
    const QString remessa = tipoRemessaBoleto(contexto);
    if (remessa == "PM" || remessa == "PA" || remessa == "PG") {
        integrarPlugBoleto(contexto);
        return;
    }
    if (remessa != "SM") return;
    Q_Notas.close();
    Q_Notas.open();
    Q_Notas.first();
    const QString linha = Q_Notas.isEmpty()
                              ? QString()
                              : db::defaultDatabase()
                                    ->connection()
                                    .scalar("SELECT MAX(TR.LINHA_DIGITAVEL) FROM KORVA_FIN.TITULO_RECEBER TR\n"
                                            "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                            "    ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                                            "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                                            " WHERE NS.ID_NOTA_FISCAL = :ID",
                                            {{"ID", Q_Notas.fieldByName("ID_NOTA_FISCAL").value()}})
                                    .toString();
    gerarBoletosNotasAutorizadas(Q_Notas, linha.trimmed().isEmpty() ? opEnviar : opReenviar, contexto);
}

void gerarBoletosNotasAutorizadas(db::Query& Q_Notas, TOperacaoBoleto operacao, const ContextoBoletos& contexto) {
    try {
        Q_Notas.first();
        if (Q_Notas.isEmpty()) return;
        const double empresaAtual = Q_Notas.fieldByName("CODIGO_EMPRESA").asFloat();
        const bool devolucoes = devolucaoEntradaBoleto(empresaAtual);
        const bool atualDevolucao = Q_Notas.fieldByName("ORIGEM").asString() == "DE";
        LimpaClausulaIn(7);
        for (; !Q_Notas.eof(); Q_Notas.next()) {
            if (!Q_Notas.fieldByName("SITUACAO").asString().startsWith('A')) continue;
            if (Q_Notas.fieldByName("ORIGEM").asString() == "DE" && !devolucoes) continue;
            InsereClausulaIn(7, Q_Notas.fieldByName("ID_NOTA_FISCAL").asFloat());
        }
        Q_Notas.first();
        db::Query Q_Documentos_Financeiros;
        separarDocumentosFinanceiros(Q_Documentos_Financeiros, true);
        if (tipoRemessaBoleto(contexto) != "SM" || !existeClausulaIn(9)) return;
        TF_eDocImpressaoBoleto boletos(contexto.dono);
        Q_Documentos_Financeiros.first();
        boletos.Empresa = Q_Documentos_Financeiros.fieldByName("CODIGO_EMPRESA").asFloat();
        boletos.SetEnviaBoletoApenasSeNaoExistir(1);
        if (atualDevolucao && devolucoes) {
            boletos.NotaDevolucao = 1;
            operacao = opVisualizar;
        }
        contexto.log("", Qt::black);
        if (boletosHomologadosNotas()) {
            contexto.log("Iniciando geração e envio dos Boletos...", Qt::black);
            if (boletos.GerenciarGeracaoBoleto(operacao, true, false, false))
                contexto.log("Geração dos Boletos Concluída...", Qt::darkGreen);
            else
                contexto.log("Falha no Envio dos Boletos!", Qt::red);
        }
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
    } catch (const ui::Abort&) {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
    } catch (const std::exception& e) {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        contexto.log(QString::fromUtf8(e.what()), Qt::red);
    }
}

// The receivables of the tab's notes handed to the outside slip service, which keeps its id on each; then
// the first one's slip is fetched and shown.
void aguardarServicoBoletos(int ms) {
    if (ms <= 0) return;
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

void integrarPlugBoleto(const ContextoBoletos& contexto) {
    auto limpar = [] {
        for (int chave : {9, 10, 12, 13}) LimpaClausulaIn(chave);
    };
    try {
        db::Query Q_ParametrosPlugBoleto;
        abrirParametrosPlugBoleto(contexto, Q_ParametrosPlugBoleto);
        auto abrir = [&] {
            Q_ParametrosPlugBoleto.close();
            Q_ParametrosPlugBoleto.open();
        };
        if (Q_ParametrosPlugBoleto.isEmpty()) {
            limpar();
            return;
        }
        auto semNumero = [&Q_ParametrosPlugBoleto] {
            const QString numero = Q_ParametrosPlugBoleto.fieldByName("NUMERO_TITULO_BANCO").asString().trimmed();
            return numero.isEmpty() || numero == ".";
        };
        if (semNumero()) {
            QMap<double, QString> falhas;
            for (; !Q_ParametrosPlugBoleto.eof(); Q_ParametrosPlugBoleto.next()) {
                const double titulo = Q_ParametrosPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
                const QString erro = gerarNossoNumeroTitulo(titulo);
                if (!erro.isEmpty()) falhas.insert(titulo, erro);
            }
            abrir();
            // A receivable left without its our number is never sent: the service would register the slip
            // under no number. It is logged in red and the others go on, read again by their ids.
            QList<double> incluir;
            for (Q_ParametrosPlugBoleto.first(); !Q_ParametrosPlugBoleto.eof(); Q_ParametrosPlugBoleto.next()) {
                const double titulo = Q_ParametrosPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
                if (!semNumero()) {
                    incluir << titulo;
                    continue;
                }
                contexto.log("Não foi possível gerar o nosso número do título " + db::floatToStr(titulo) +
                              "! O boleto não será incluído no PlugBoleto. " + falhas.value(titulo),
                          Qt::red);
            }
            if (incluir.size() < Q_ParametrosPlugBoleto.recordCount()) {
                LimpaClausulaIn(10);
                for (double titulo : incluir) InsereClausulaIn(10, titulo);
                AlternaBlocosSQL(Q_ParametrosPlugBoleto, {"CRITERIO-01"}, false);
                AlternaBlocosSQL(Q_ParametrosPlugBoleto, {"CRITERIO-00"}, true);
                abrir();
                if (Q_ParametrosPlugBoleto.isEmpty()) {
                    limpar();
                    return;
                }
            }
        }
        finance::receivables::ServicoPlugBoleto* servico = finance::receivables::servicoPlugBoleto();
        const finance::receivables::LogPlugBoleto log = [&contexto](const QString& t, bool erro) {
            contexto.log(t, erro ? QColor(Qt::red) : QColor(Qt::green));
        };
        contexto.log(contexto.servicoComPausa ? "Integração PlugBoleto. Incluindo boletos, Aguarde..."
                                              : "Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...",
                     Qt::black);
        Q_ParametrosPlugBoleto.first();
        // The remark follows each receivable's own bank and account.
        db::Query Q_Obs_Bancos;
        Q_Obs_Bancos.setSql(finance::receivables::SqlObservacaoBoleto());
        const std::function<QString()> observacao =
            finance::receivables::observacaoDoTitulo(Q_ParametrosPlugBoleto, Q_Obs_Bancos);
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Cursor {
                ~Cursor() { QApplication::restoreOverrideCursor(); }
            } cursor;
            servico->incluirBoletos(Q_ParametrosPlugBoleto, observacao, log);
            aguardarServicoBoletos(korva::setting("plugBoleto/pausaInclusao", 150).toInt());
        }
        // The service produces the slips after taking them: a moment before they are asked for.
        if (contexto.servicoComPausa && contexto.linhasLog() != 1) {
            contexto.log("Integração PlugBoleto. Processando boletos...", Qt::black);
            aguardarServicoBoletos(korva::setting("plugBoleto/pausaProcessamento", 3500).toInt());
        }

        LimpaClausulaIn(12);
        for (Q_ParametrosPlugBoleto.first(); !Q_ParametrosPlugBoleto.eof(); Q_ParametrosPlugBoleto.next())
            InsereClausulaIn(12, Q_ParametrosPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
        db::Query Q_SolicitaPlugBoleto;
        // With the homologation flag: the slips are asked for at the service that took them.
        Q_SolicitaPlugBoleto.setSql(
            "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, TR.ID_INTEGRACAO_PLUGBOLETO, E.CGC CNPJ,\n"
            "       " + finance::receivables::SqlContaHomologada("TR") + "\n"
            "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
            "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
            " WHERE TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)\n"
            " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
        Q_SolicitaPlugBoleto.open();
        if (!Q_SolicitaPlugBoleto.isEmpty()) {
            servico->consultarBoletos(Q_SolicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC", log);
            Q_SolicitaPlugBoleto.first();
            TF_eDocImpressaoBoleto boletos(contexto.dono);
            if (contexto.servicoComPausa) {
                // Every included receivable's latest slip, merged and printed or shown at once.
                QStringList arquivos;
                for (; !Q_SolicitaPlugBoleto.eof(); Q_SolicitaPlugBoleto.next()) {
                    const QString arquivo =
                        boletos.carregarBoleto(Q_SolicitaPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
                    if (!arquivo.trimmed().isEmpty()) arquivos << arquivo;
                }
                if (!arquivos.isEmpty()) boletos.ImprimeBoletosGerados(arquivos);
            } else {
                boletos.ImprimeBoletoGerado(Q_SolicitaPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat(),
                                            true);
            }
        }
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
}

}  // namespace edoc
