// The billing documents of the selected notes ("Documentos"): trade bills for sales collected in house,
// bank slips for sales collected through a bank, the credit voucher of a return and the pallet voucher;
// and the slips generated and mailed after a send. Which notes go where is decided here; the slips
// themselves are made by the slip window.
#include <QDate>
#include <QMap>

#include "edoc/control/edoc_impressao_boleto.h"
#include "edoc/manager/canhotos_pendentes.h"
#include "edoc/manager/duplicatas_sql.h"
#include "edoc/manager/e_doc.h"
#include "edoc/manager/logotipo_relatorio.h"
#include "edoc/manager/vale_pallet.h"
#include "edoc/manager/voucher.h"
#include "finance/receivables/plug_boleto.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/korva_forms.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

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

QString remessaDaConta(const QString& criterio, const QVariant& valor) {
    const QVariant tipo = db::defaultDatabase()->connection().scalar(
        "SELECT CASE WHEN CC.ID_CONTA_PLUGBOLETO IS NOT NULL THEN 'PG' ELSE NVL(CC.TIPO_REMESSA, 'SM') END\n"
        "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
        "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC\n"
        "         ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)\n"
        " WHERE TR.DATA_BAIXA IS NULL AND " + criterio + "\n"
        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, TR.SEQUENCIAL_TITULO_RECEBER",
        {{"V", valor}});
    const QString t = tipo.toString().trimmed();
    return t.isEmpty() ? QStringLiteral("SM") : t;
}

void mostrarVoucher(double id_nota_fiscal, const std::optional<QImage>& logotipo) {
    TVoucher voucher;
    if (!voucher.abrir(id_nota_fiscal)) return;
    carregarLogotipo(voucher.ppVoucher, logotipo);
    TF_Preview preview;
    preview.Execute(voucher.ppVoucher);
}

void mostrarCanhotosPendentes(const std::optional<QImage>& logotipo) {
    TCanhotosPendentes pendentes;
    if (!pendentes.abrir()) return;
    carregarLogotipo(pendentes.ppRelatorio, logotipo);
    TF_Preview preview;
    preview.Execute(pendentes.ppRelatorio);
}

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

}  // namespace

QString TF_eDoc::tipoRemessaContaPadrao() {
    if (TabSheetRomaneio->tabVisible())
        return remessaDaConta("NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14) "
                              "AND :V IS NULL",
                              QVariant());
    db::Query* selecao = selecionarNFe();
    const QVariant nota = selecao->isEmpty() ? QVariant(0) : selecao->fieldByName("ID_NOTA_FISCAL").value();
    return remessaDaConta("NS.ID_NOTA_FISCAL = :V", nota);
}

bool TF_eDoc::devolucaoEntradaBoleto(double codigo_empresa) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT NVL(MAX(DEVOLUCAO_ENTRADA_BOLETO), 0) FROM KORVA_MAT.PARAMETRO_MATERIAIS "
                       "WHERE CODIGO_EMPRESA = :E",
                       {{"E", codigo_empresa}})
               .toInt() == 1;
}

// Nothing to issue answers false: a slip run over notes without receivables would find nothing to do.
bool TF_eDoc::boletosPermitidos() {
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

bool TF_eDoc::titulosReceberBaixados() {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER TR\n"
                       "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                       "    ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                       " WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)\n"
                       "   AND TR.DATA_BAIXA IS NULL")
               .toInt() == 0;
}

// Keys 8 (collected in house) and 9 (through a bank) from the outgoing notes of the notes under key 7;
// `bancoApenas` leaves key 8 alone.
void TF_eDoc::separarDocumentosFinanceiros(db::Query& Q_Documentos_Financeiros, bool bancoApenas) {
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

void TF_eDoc::btnDocumentosClick() {
    const QString remessa = tipoRemessaContaPadrao();
    if (remessa == "PM" || remessa == "PA" || remessa == "PG") {
        incluirBoletosNotas();
        return;
    }
    if (remessa != "SM") return;
    const bool paraguai = ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860;
    auto habilitar = [&](bool h) {
        if (paraguai) {
            for (QWidget* b : std::initializer_list<QWidget*>{BtnCancelaIntegral, btnDocumentosPy, btnComprovantePy})
                if (b) b->setEnabled(h);
            if (BtnCancelaFormulario) BtnCancelaFormulario->setEnabled(h && TabSheetRomaneio->tabVisible());
        } else {
            habilitarBotoes(h, false);
        }
    };
    ui::TabSheet* aba = PageControl1->activePage();
    if (aba == TabSheetCTe || aba == TabSheetViagem || aba == TabSheetMDFe) {
        habilitar(false);
        try {
            TConsoleEdoc::btnDocumentosClick();
        } catch (...) {
        }
        habilitar(true);
        return;
    }
    habilitar(false);
    try {
        imprimirDocumentosNotas();
    } catch (...) {
        habilitar(true);
        throw;
    }
    habilitar(true);
}

void TF_eDoc::imprimirDocumentosNotas() {
    // The company logo of the vouchers and the stubs, read once for the run.
    const std::optional<QImage> logotipo = LogotipoEmpresa();
    db::Query* selecao = selecionarNFe();
    LimpaClausulaIn(7);
    for (selecao->first(); !selecao->eof(); selecao->next()) {
        const bool devolucao = selecao->fieldByName("ORIGEM").asString() == "DE";
        if (!devolucao || devolucaoEntradaBoleto(selecao->fieldByName("CODIGO_EMPRESA").asFloat()))
            InsereClausulaIn(7, selecao->fieldByName("ID_NOTA_FISCAL").asFloat());
    }
    db::Query Q_Documentos_Financeiros;
    separarDocumentosFinanceiros(Q_Documentos_Financeiros, false);
    escolherSqlDuplicata(Q_Documentos_Financeiros);

    auto boletos = std::make_unique<TF_eDocImpressaoBoleto>(this);
    auto limpar = [&] {
        LimpaClausulaIn(7);
        LimpaClausulaIn(8);
        LimpaClausulaIn(9);
        if (boletos) FechaQuerys(boletos.get());
        boletos.reset();
    };
    try {
        if (Q_Documentos_Financeiros.last(), !Q_Documentos_Financeiros.isEmpty()) {
            const double empresa = Q_Documentos_Financeiros.fieldByName("CODIGO_EMPRESA").asFloat();
            boletos->Empresa = empresa;
            boletos->SetEnviaBoletoApenasSeNaoExistir(0);
            if (Q_Documentos_Financeiros.fieldByName("ORIGEM").asString() == "DE" && devolucaoEntradaBoleto(empresa))
                boletos->NotaDevolucao = 1;
        }
        if (existeClausulaIn(8)) imprimirDuplicatas(*boletos);
        verificaSelecaoAutorizada(*selecionarNFe());
        if (existeClausulaIn(9)) {
            if (titulosReceberBaixados())
                ui::showMessage("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                                "direto no programa de Títulos a Receber.",
                                ui::MessageKind::Warning, caption());
            else if (boletosPermitidos())
                boletos->GerenciarGeracaoBoleto(opVisualizar, true, false, false);
        }
        mostrarVoucher(selecionarNFe()->fieldByName("ID_NOTA_FISCAL").asFloat(), logotipo);
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
    try {
        mostrarCanhotosPendentes(logotipo);
    } catch (const std::exception&) {
    }
    db::Query* atual = selecionarNFe();
    if (!atual->isEmpty()) visualizarValePallet(atual->fieldByName("ID_NOTA_FISCAL").asFloat(), logotipo);
}

// The trade-bill data the printing routine reads: the company's line of business picks the rule, and for
// meat-packing companies a marchant's load (or a load distributed by one) gets its own text.
void TF_eDoc::escolherSqlDuplicata(db::Query& Q_Documentos_Financeiros) {
    Q_Documentos_Financeiros.first();
    if (Q_Documentos_Financeiros.isEmpty()) return;
    const QString ramo = RamoAtividadeEmpresa(Q_Documentos_Financeiros.fieldByName("CODIGO_EMPRESA").asFloat());
    if (ramo != "FRIG" && ramo != "SOAP") {
        sql_impressao_duplicata = duplicatas::Q_Impressao_Duplicata();
    } else if (Q_Documentos_Financeiros.fieldByName("MARCHANT").asInteger() > 0 ||
               Q_Documentos_Financeiros.fieldByName("DISTRIBUIR").asString() == "C") {
        sql_impressao_duplicata = duplicatas::Q_Duplicata_Marchant();
    } else {
        // Q_VerificaMarchant: orders of the load whose representative has the marchant commission type.
        const int marchants = db::defaultDatabase()
                                  ->connection()
                                  .scalar("SELECT COUNT(*) QUANTIDADE FROM KORVA_VEN.PEDIDO P\n"
                                          "  JOIN KORVA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                          " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.TIPO_COMISSAO = 3",
                                          {{"SEQUENCIAL_ROMANEIO",
                                            Q_Documentos_Financeiros.fieldByName("SEQUENCIAL_ROMANEIO").value()}})
                                  .toInt();
        sql_impressao_duplicata =
            marchants > 0 ? duplicatas::Q_DuplicataSemTitulo() : duplicatas::Q_Impressao_Duplicata_MetodoC();
    }
}

void TF_eDoc::imprimirDuplicatas(TF_eDocImpressaoBoleto& boletos) {
    const QString layout = ValorConfiguracao("imprime_duplicata").toString().trimmed().toUpper();
    if (layout.isEmpty()) return;
    if (layout == "PADRAO") {
        boletos.ImprimeDuplicata();
        boletos.Q_Duplicata.close();
        return;
    }
    static const QStringList rotinas{"EX_EDOC_IMPRESSAO_DUPLICATA_DRAVIK", "EX_EDOC_IMPRESSAO_DUPLICATA_GORVANTA",
                                     "EX_IMPRESSAO_DUPLICATA_DRAVIK"};
    if (rotinas.contains(layout)) {
        // A routine this module does not export shows its message and the run goes on with the slips.
        ui::Form* janela = this;
        ExecutaImpressao<RotinaImpressaoJanela>(ImprimeDuplicata, &janela);
        return;
    }
    ui::showMessage("Layout de Duplicata (" + layout +
                        ") não homologado para o eDoc! Verifique os parametros de configuração do sistema.",
                    ui::MessageKind::Warning, caption());
    throw ui::Abort();
}

void TF_eDoc::imprimirVoucher(double id_nota_fiscal) { mostrarVoucher(id_nota_fiscal, LogotipoEmpresa()); }

// The slips after a send: the notes just authorised get their slips generated and mailed (or resent
// when the first note already has a typeable line); the outside service takes them for its types.
void TF_eDoc::emitirBoletosAposEnvio(db::Query& Q_Notas) {
    const QString remessa = tipoRemessaContaPadrao();
    if (remessa == "PM" || remessa == "PA" || remessa == "PG") {
        incluirBoletosNotas();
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
    gerarBoletosNotas(Q_Notas, linha.trimmed().isEmpty() ? opEnviar : opReenviar);
}

void TF_eDoc::gerarBoletosNotas(db::Query& Q_Notas, TOperacaoBoleto operacao) {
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
        if (tipoRemessaContaPadrao() != "SM" || !existeClausulaIn(9)) return;
        TF_eDocImpressaoBoleto boletos(this);
        Q_Documentos_Financeiros.first();
        boletos.Empresa = Q_Documentos_Financeiros.fieldByName("CODIGO_EMPRESA").asFloat();
        boletos.SetEnviaBoletoApenasSeNaoExistir(1);
        if (atualDevolucao && devolucoes) {
            boletos.NotaDevolucao = 1;
            operacao = opVisualizar;
        }
        exibirLog("", Qt::black);
        if (boletosPermitidos()) {
            exibirLog("Iniciando geração e envio dos Boletos...", Qt::black);
            if (boletos.GerenciarGeracaoBoleto(operacao, true, false, false))
                exibirLog("Geração dos Boletos Concluída...", Qt::darkGreen);
            else
                exibirLog("Falha no Envio dos Boletos!", Qt::red);
        }
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
    } catch (const ui::Abort&) {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
    } catch (const std::exception& e) {
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

// The delivery-receipt stubs still missing of the customers of the listed loads, when the company asks.
void TF_eDoc::imprimirCanhotosPendentes() { mostrarCanhotosPendentes(LogotipoEmpresa()); }

// The receivables of the tab's notes handed to the outside slip service, which keeps its id on each; then
// the first one's slip is fetched and shown.
void TF_eDoc::incluirBoletosNotas() {
    auto limpar = [] {
        for (int chave : {9, 10, 12, 13}) LimpaClausulaIn(chave);
    };
    try {
        db::Connection& c = db::defaultDatabase()->connection();
        db::Query Q_ParametrosPlugBoleto;
        Q_ParametrosPlugBoleto.setSql(TF_eDocImpressaoBoleto::SqlBoletoLaser());
        AlternaBlocosSQL(Q_ParametrosPlugBoleto, {"CRITERIO-00", "CRITERIO-01"}, false);
        if (TabSheetRomaneio->tabVisible()) {
            LimpaClausulaIn(9);
            c.execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 9, NS.SEQUENCIAL_NOTA_SAIDA\n"
                      "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
                      " WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)");
            AlternaBlocosSQL(Q_ParametrosPlugBoleto, {"CRITERIO-01"}, true);
        } else {
            db::Query* selecao = selecionarNFe();
            LimpaClausulaIn(10);
            c.execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 10, R.SEQUENCIAL_TITULO_RECEBER\n"
                      "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                      "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                      " WHERE NS.ID_NOTA_FISCAL = :ID",
                      {{"ID", selecao->isEmpty() ? QVariant(0) : selecao->fieldByName("ID_NOTA_FISCAL").value()}});
            AlternaBlocosSQL(Q_ParametrosPlugBoleto, {"CRITERIO-00"}, true);
        }
        Q_ParametrosPlugBoleto.setSql(Q_ParametrosPlugBoleto.sql().text() +
                                      " ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ");
        auto abrir = [&] {
            Q_ParametrosPlugBoleto.close();
            Q_ParametrosPlugBoleto.paramByName("OPCAO_VALOR").setValue(0);
            Q_ParametrosPlugBoleto.paramByName("DATA_BASE").setValue(QDate::currentDate());
            Q_ParametrosPlugBoleto.open();
        };
        abrir();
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
                exibirLog("Não foi possível gerar o nosso número do título " + db::floatToStr(titulo) +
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
        const finance::receivables::LogPlugBoleto log = [this](const QString& t, bool erro) {
            exibirLog(t, erro ? QColor(Qt::red) : QColor(Qt::black));
        };
        exibirLog("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", Qt::black);
        Q_ParametrosPlugBoleto.first();
        const QString observacao =
            c.scalar("SELECT CASE WHEN NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN CC.OBSERVACAO_BOLETO\n"
                     "            ELSE B.OBSERVACAO_BOLETO END\n"
                     "  FROM KORVA_FIN.BANCO B\n"
                     "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA\n"
                     " WHERE B.CODIGO_BANCO = :BANCO",
                     {{"BANCO", Q_ParametrosPlugBoleto.fieldByName("CODIGO_BANCO").value()},
                      {"CONTA", Q_ParametrosPlugBoleto.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value()}})
                .toString();
        servico->incluirBoletos(Q_ParametrosPlugBoleto, observacao, log);

        LimpaClausulaIn(12);
        for (Q_ParametrosPlugBoleto.first(); !Q_ParametrosPlugBoleto.eof(); Q_ParametrosPlugBoleto.next())
            InsereClausulaIn(12, Q_ParametrosPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
        db::Query Q_SolicitaPlugBoleto;
        Q_SolicitaPlugBoleto.setSql(
            "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, TR.ID_INTEGRACAO_PLUGBOLETO, E.CGC CNPJ\n"
            "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
            "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
            " WHERE TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 12)\n"
            " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
        Q_SolicitaPlugBoleto.open();
        if (!Q_SolicitaPlugBoleto.isEmpty()) {
            servico->consultarBoletos(Q_SolicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC", log);
            Q_SolicitaPlugBoleto.first();
            TF_eDocImpressaoBoleto boletos(this);
            boletos.ImprimeBoletoGerado(Q_SolicitaPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat(), true);
        }
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
}

// The receivable's our number, committed at once; a failure leaves it as it was (the slip inclusion then
// reports the receivable and leaves it out).
void TF_eDoc::gerarNossoNumero(double sequencial_titulo_receber) { gerarNossoNumeroTitulo(sequencial_titulo_receber); }
