// Closing and re-opening a settlement, and the e-document button that closes every open settlement of
// the order before the console opens. A close and its webhook post are one unit: the status change is
// committed only after the post answered "OK".
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/webhooks_api_acerto_pecuarista.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// All statements here go through the default database's one connection, so they take part in
// whatever transaction emTransacao has open.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Control does not come back from here: ui::silentAbort ends the current operation after the
// message. Callers therefore put no return after a refusal, and code below such a call may assume
// that the check passed.
[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Warning,
                         const QString& titulo = "Atenção") {
    ui::showMessage(texto, tipo, titulo);
    ui::silentAbort();
}

// Runs `trabalho` in a transaction of the shared connection (started when none is); any failure rolls
// it back and comes out as an error with the same text.
void emTransacao(const std::function<void()>& trabalho) {
    db::Database& base = *db::defaultDatabase();
    // A transaction that is already open is joined instead of nested. The commit or rollback below
    // then ends that one, including the work its opener had pending.
    if (!base.inTransaction()) base.startTransaction();
    try {
        trabalho();
        // Asked again because the work itself may already have ended the transaction; committing
        // without one is avoided.
        if (base.inTransaction()) base.commit();
    } catch (const ui::Abort&) {
        // A silent abort is rethrown as it came. Turned into the runtime_error of the next
        // handler, it would reach the user as an error message although the refusal has already
        // been explained.
        if (base.inTransaction()) base.rollback();
        throw;
    } catch (const std::exception& e) {
        if (base.inTransaction()) base.rollback();
        throw std::runtime_error(ui::exceptionText(e).toStdString());
    }
}

}  // namespace

// With the webhook resource disabled this returns normally, so the caller's transaction commits
// the status change without any post. With it enabled, failure comes out as an exception, which is
// what makes emTransacao roll the status back.
void TF_FaturamentoDetalhe::EnviaAcertoPecuarista(const QString& idAcerto, const QString& operacao) {
    if (!RecursoIntegracaoHabilitado("ArdenoWebhooks", "AcertoPecuarista")) return;
    try {
        TAcertoPecuarista acerto;
        const QString resultado = acerto.Post_AcertoPecuarista(idAcerto, operacao, "N");
        // Any answer other than exactly "OK" is taken as the error text. Throwing it here sends it
        // through the handler below, so an answer "X" and an exception with text "X" both reach
        // the user with the same prefix.
        if (resultado != "OK") throw std::runtime_error(resultado.toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(("Erro ao comunicar com o WebHooks \r" + ui::exceptionText(e)).toStdString());
    }
}

// The limit check comes before the transaction, since it refuses by aborting and nothing has been
// written yet. CalculaTFSA comes after the commit: if it throws, the settlement stays closed.
void TF_FaturamentoDetalhe::encerraAcerto(double idAcerto) {
    VerificaAlcadaCompra();
    emTransacao([&] {
        conexao().execute("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :A AND NVL(ENCERRADO, 0) = 0",
                          {{"A", idAcerto}});
        // Posted even when a stale screen closes a settlement already closed: the receiving side counts on it.
        EnviaAcertoPecuarista(QString::number(qint64(idAcerto)), "I");
    });
    CalculaTFSA(Q_Acerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), empresaAtual());
}

// One button serves both directions, chosen by ENCERRADO of the current row. An open settlement is
// closed and the method returns early; everything below that branch is the release of a closed
// one.
void TF_FaturamentoDetalhe::B_EncerrarClick() {
    if (!Q_Acerto->active() || Q_Acerto->isEmpty()) return;
    const double idAcerto = Q_Acerto->fieldByName("ID_ACERTO").asFloat();
    if (Q_Acerto->fieldByName("ENCERRADO").asInteger() != 1) {
        encerraAcerto(idAcerto);
        // The rows are read again first, because the caption is derived from the ENCERRADO value
        // held in the dataset.
        AtivaQueryAcerto();
        AtualizaBotaoEncerrar();
        return;
    }
    // The destructor refreshes the caption on each way out of the release: a refusal, an early
    // return, an exception or success. On success it runs after the final AtivaQueryAcerto and so
    // sees the new status.
    struct Fim {
        TF_FaturamentoDetalhe* j;
        ~Fim() { j->AtualizaBotaoEncerrar(); }
    } fim{this};
    if (DataAbateFechadaSigsif(idAcerto))
        recusa("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso seja "
               "necessário reabra a apuração.!");
    // The called method has already shown its message, so the abort adds none.
    if (VerificarNotasAutorizadas(idAcerto, true)) ui::silentAbort();
    TF_LoginOrdemCompra login(nullptr);
    login.showModal();
    if (login.conectou != 1) return;
    // The right is the authenticated user's.
    Q_Funcionario->close();
    Q_Funcionario->paramByName("USUARIO").setAsString(login.current_user);
    Q_Funcionario->open();
    // A login with no employee row is treated like one without the right. LIBERAR_ACERTO arrives
    // as 0 when null, so only an explicit 1 lets the release go on.
    if (Q_Funcionario->isEmpty() || Q_Funcionario->fieldByName("LIBERAR_ACERTO").asInteger() != 1) {
        ui::showMessage("Usuário sem permissão para esta operação!", ui::MessageKind::Warning);
        return;
    }
    if (ui::ask("Deseja liberar o Acerto selecionado? ", ui::Buttons::YesNo) != ui::mrYes) return;
    // The outside ERP hears of the release only once every check has passed.
    if (IntegracaoExternaAtiva() &&
        !ExecutaRecursoIntegracao(riACERTOPECUARISTA, QString::number(qint64(idAcerto)), 2, QString()))
        return;
    emTransacao([&] {
        // Both updates travel as one block. Without an entry note :NOTA is null, the second
        // comparison matches no row, and just the settlement is reopened.
        conexao().execute("BEGIN UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ACERTO = :ID_ACERTO; UPDATE "
                          "KORVA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA; END;",
                          {{"ID_ACERTO", idAcerto}, {"NOTA", Q_Acerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
        EnviaAcertoPecuarista(QString::number(qint64(idAcerto)), "D");
    });
    ui::showMessage("Acerto Liberado! ", ui::MessageKind::Information);
    AtivaQueryAcerto();
}

// Walks all settlements of the order, validates and closes the open ones, then opens the console.
// Each settlement has its own transaction: if the third is refused, the first two stay closed and
// the console is not opened.
void TF_FaturamentoDetalhe::SpeedButton15Click() {
    Q_Acerto->first();
    while (Q_Acerto->active() && !Q_Acerto->eof()) {
        if (Q_Acerto->fieldByName("ENCERRADO").asInteger() != 0) {
            Q_Acerto->next();
            continue;
        }
        const double idAcerto = Q_Acerto->fieldByName("ID_ACERTO").asFloat();
        if (conexao().scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", idAcerto}}).toInt() == 0)
            recusa("Atenção! Não existe Lote Abatido vinculado a este acerto. Por favor verifique!");
        Q_Devolucoes->close();
        Q_Devolucoes->paramByName("ID_ACERTO").setAsFloat(idAcerto);
        Q_Devolucoes->open();
        if (!Q_Devolucoes->isEmpty()) {
            // Kept as a lambda because the notes are read twice: once to see whether any exist,
            // and again after the hook has generated them.
            auto reabre = [&] {
                Q_ExibeNF->close();
                Q_ExibeNF->paramByName("id_acerto").setAsFloat(idAcerto);
                Q_ExibeNF->open();
            };
            reabre();
            // A return note is generated just when the settlement has returns but no note at all,
            // so a repeated click does not issue a second one.
            if (Q_ExibeNF->isEmpty() && GeraDevolucaoAcerto) {
                GeraDevolucaoAcerto(*this);
                reabre();
            }
            // Rows taken from the cancelled and reversed note tables carry the fixed letters X and
            // E in SITUACAO. They pass this test; C and G come from a note's current status.
            for (Q_ExibeNF->first(); !Q_ExibeNF->eof(); Q_ExibeNF->next()) {
                const QString s = Q_ExibeNF->fieldByName("SITUACAO").asString();
                const QString es = Q_ExibeNF->fieldByName("ENTRADASAIDA").asString();
                if (s == "C") recusa("A NF de Devolução (" + es + ") está cancelada, portanto o Acerto não pode ser encerrado");
                if (s == "G") recusa("A NF de Devolução (" + es + ") está denegada, portanto o Acerto não pode ser encerrado");
            }
        }
        // Works on the current row of Q_Acerto, which is this settlement, and refuses by abort or
        // exception, hence no result to test.
        validaDocumentos();
        // List 2 is prepared anew for each settlement from the notes that have an electronic
        // document. After the loop it reflects the last settlement closed, not all of them.
        LimpaClausulaIn(2);
        const db::ResultSet notas = conexao().select(
            "SELECT N.ID_NOTA_FISCAL FROM KORVA_PEC.ACERTO_NOTA_FISCAL F, KORVA_MAT.NOTA_ENTRADA N WHERE F.ID_ACERTO = :A AND "
            "N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA AND N.ID_NOTA_FISCAL IS NOT NULL",
            {{"A", idAcerto}});
        for (const auto& r : notas.rows) InsereClausulaIn(2, r.value(0).toDouble());
        VerificaAlcadaCompra();
        // The outside ERP hears of the close only once every check has passed.
        if (IntegracaoExternaAtiva() &&
            !ExecutaRecursoIntegracao(riACERTOPECUARISTA, QString::number(qint64(idAcerto)), 0, QString()))
            return;
        emTransacao([&] {
            conexao().execute("UPDATE KORVA_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :A AND NVL(ENCERRADO, 0) = 0",
                              {{"A", idAcerto}});
            EnviaAcertoPecuarista(QString::number(qint64(idAcerto)), "I");
        });
        CalculaTFSA(Q_Acerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), empresaAtual());
        // Reading again puts the cursor back on this settlement by its ID, so next() goes on from
        // there. With settlements 10, 11 and 12, closing 11 returns to 11 and the loop continues
        // with 12.
        AtivaQueryAcerto();
        Q_Acerto->next();
    }
    // Released when the console has been shown, even when it fails.
    if (const std::shared_ptr<IImplementsEdoc> console = CriaConsoleEdoc(empresaAtual()))
        console->gerenciarOrdemCompra(int(ordemAtual()));
    // Settlements and notes are read again after the console, which may have changed their status.
    // The ID 0 stands for having no settlement to show.
    AtivaQueryAcerto();
    Q_ExibeNF->close();
    Q_ExibeNF->paramByName("id_acerto").setValue(Q_Acerto->isEmpty() ? QVariant(0) : Q_Acerto->fieldByName("ID_ACERTO").value());
    Q_ExibeNF->open();
    AtualizaBotaoEncerrar();
}

// Called before closing and before the financial documents open. The select behind Q_Acerto gives
// SITUACAO "C" to any closed settlement, so a closed one leaves here without being validated
// again.
void TF_FaturamentoDetalhe::validaDocumentos() {
    if (!Q_Acerto->active() || Q_Acerto->isEmpty() || Q_Acerto->fieldByName("SITUACAO").asString() == "C") return;
    const double ordem = ordemAtual();
    const double idAcerto = Q_Acerto->fieldByName("ID_ACERTO").asFloat();
    if (parametroNum("OBRIGATORIO_DESC_ADIANTAMENTO") == 1) {
        // The first column is the order's advances less what is staged and less what is already
        // tied to notes. An advance of 1000 with 300 staged and 500 on notes leaves 200. The
        // second sums what notes used under commitments other than the Funrural one.
        const db::ResultSet rs = conexao().select(
            "SELECT NVL(SUM(AD.VALOR - NVL((SELECT SUM(T.VALOR) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T WHERE "
            "T.ID_ADIANTAMENTO_COMPRA_GADO = AD.ID_ADIANTAMENTO_COMPRA_GADO AND NVL(T.CODIGO_EMPENHO, 0) = "
            "NVL(AD.CODIGO_EMPENHO, 0)), 0) - NVL((SELECT SUM(AN.VALOR) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA AN, "
            "KORVA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = AD.ID_ORDEM_COMPRA_GADO AND AN.SEQUENCIAL_NOTA_ENTRADA = "
            "A.SEQUENCIAL_NOTA_ENTRADA AND NVL(AN.CODIGO_EMPENHO, 0) = NVL(AD.CODIGO_EMPENHO, 0) AND "
            "(AN.ID_ADIANTAMENTO_COMPRA_GADO = AD.ID_ADIANTAMENTO_COMPRA_GADO OR AN.SEQUENCIAL_TITULO_PAGAR = "
            "AD.SEQUENCIAL_TITULO_PAGAR)), 0)), 0) VALOR, (SELECT NVL(SUM(AN.VALOR), 0) FROM "
            "KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA AN, KORVA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = :O AND "
            "AN.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND NVL(AN.CODIGO_EMPENHO, 0) <> NVL(:EF, 0)) "
            "VALOR_UTILIZADO FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO AD WHERE AD.ID_ORDEM_COMPRA_GADO = :O",
            {{"O", ordem}, {"EF", parametro("EMPENHO_FUNRURAL")}});
        const double a = rs.rows.isEmpty() ? 0 : db::oracleRound(rs.rows[0].value(0).toDouble(), 2);
        const double u = rs.rows.isEmpty() ? 0 : db::oracleRound(rs.rows[0].value(1).toDouble(), 2);
        // Any positive remainder refuses, provided the settlement's net value is above zero. With
        // 200 left it stops; with 0 left and 500 used it passes. Rounding to cents keeps tiny
        // floating-point remainders from counting.
        if ((u < a || a > 0) && db::oracleRound(Q_Acerto->fieldByName("VALOR_LIQUIDO").asFloat(), 2) > 0)
            recusa("ATENÇÃO: Não é possível imprimir os documentos porque não foi descontado o valor total dos Adiantamentos "
                   "no(s) acerto(s) desta Ordem de Compra!",
                   ui::MessageKind::Error, {});
    }
    if (!ValidaValorTitulosPagar(idAcerto, false)) ui::silentAbort();
    if (!VerificarAcertoPessoaJuridica()) ui::silentAbort();
    // No result is read back, so the package can refuse only by raising an error, which passes
    // through to the caller.
    conexao().execute("BEGIN KORVA_PEC.PKG_ACERTO.VALIDA_ACERTO(p_id_ordem_compra_gado => :p_id_ordem_compra_gado); END;",
                      {{"p_id_ordem_compra_gado", ordem}});
}

// True means the release must be refused, not that the notes are in order. The message box appears
// whenever there is a refusal; `mensagem` only decides whether the note list is added. Notes
// without an electronic document are dropped by the join and do not count.
bool TF_FaturamentoDetalhe::VerificarNotasAutorizadas(double idAcerto, bool mensagem) {
    const db::ResultSet rs = conexao().select(
        "SELECT NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.SITUACAO FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_NOTA_FISCAL F, "
        "KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF WHERE A.ID_ACERTO = :A AND F.ID_ACERTO = A.ID_ACERTO AND "
        "N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "UNION ALL SELECT NF.NUMERO_DOCUMENTO, NF.ESPECIE, NF.SERIE, NF.SITUACAO FROM KORVA_PEC.ACERTO A, KORVA_MAT.NOTA_SAIDA S, "
        "KORVA_NFE.NOTA_FISCAL NF WHERE A.ID_ACERTO = :A AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1 AND "
        "S.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
        {{"A", idAcerto}});
    // Every note counts: one authorised, denied or cancelled note refuses the release, wherever it comes
    // in the list.
    bool resultado = false;
    QString texto;
    QString lista;
    // The list names all notes, blocking or not, while the text is that of the last blocking one:
    // an authorised note followed by a cancelled one gives the text about cancelled notes.
    for (const auto& r : rs.rows) {
        const QString s = r.value(3).toString();
        if (s == "A") texto = "Atenção! Operação não permitida. Para Liberar o Acerto, cancele as Notas Fiscais, pois as mesmas estão Autorizadas!";
        else if (s == "G") texto = "Atenção! Operação não permitida. Existem notas denegadas!";
        else if (s == "C") texto = "Atenção! Operação não permitida. Existem notas canceladas!";
        if (s == "A" || s == "G" || s == "C") resultado = true;
        lista += "Numero Documento: " + r.value(0).toString() + " Espécie: " + r.value(1).toString() +
                 " Série: " + r.value(2).toString() + "\n";
    }
    if (resultado) ui::showMessage(texto + "\n\n" + (mensagem ? lista : QString()), ui::MessageKind::Warning, "Atenção");
    return resultado;
}

// Returns false on each path and callers ignore it: a refusal comes as an abort from recusa.
// Without the parameter, a settlement or payment lines with status 'C' there is nothing to check.
bool TF_FaturamentoDetalhe::VerificaAlcadaCompra() {
    if (parametroNum("ATIVA_ALCADA") != 1 || Q_Acerto->isEmpty()) return false;
    const db::ResultSet rs = conexao().select(
        "SELECT AF.VALOR, NVL((SELECT SUM(D.VALOR_TOTAL) FROM KORVA_PEC.ACERTO_DEVOLUCAO D WHERE D.ID_ACERTO = A.ID_ACERTO), 0) "
        "VALOR_DEVOLUCAO, NVL(A.VALOR_FUNRURAL, 0) VALOR_FUNRURAL, NVL(A.VALOR_LIQUIDO, 0) VALOR_ACERTO, O.VALOR_TOTAL "
        "VALOR_ORDEM_COMPRA, NVL((SELECT SUM(C.CAIXA_DISPONIVEL) FROM KORVA_PEC.ALCADA_COMPRA_DIARIA C WHERE C.CODIGO_EMPRESA = "
        "O.CODIGO_EMPRESA AND C.DATA = AF.DATA), 0) CAIXA_DISPONIVEL_ATUAL, NVL((SELECT SUM(C.CAIXA_DISPONIVEL) FROM "
        "KORVA_PEC.ALCADA_COMPRA_DIARIA C WHERE C.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND C.DATA = AF.DATA), 0) + NVL((SELECT "
        "SUM(DECODE(NVL(FP.VALOR_PARCELA, 0), 0, O.VALOR_TOTAL * FP.PORCENTAGEM / 100, FP.VALOR_PARCELA)) FROM "
        "KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FP WHERE FP.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND "
        "FP.CODIGO_FORMA_PAGAMENTO = AF.CODIGO_FORMA_PAGAMENTO AND FP.DATA = AF.DATA), 0) CAIXA_DISPONIVEL, "
        "SUM(AF.VALOR) OVER () TOTAL_LINHAS FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF, KORVA_PEC.ACERTO A, "
        "KORVA_PEC.ORDEM_COMPRA_GADO O WHERE AF.ID_ACERTO = :A AND AF.SITUACAO_PAGAMENTO = 'C' AND A.ID_ACERTO = AF.ID_ACERTO "
        "AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO ORDER BY AF.ID_ACERTO_FORMA_PAGAMENTO",
        {{"A", Q_Acerto->fieldByName("ID_ACERTO").value()}});
    if (rs.rows.isEmpty()) return false;
    // Return and Funrural shares per line, the first line absorbing the rounding.
    const double totalLinhas = rs.rows[0].value(7).toDouble();
    QList<double> devolucao, funrural;
    for (const auto& r : rs.rows) {
        // Each payment line carries a share of returns and Funrural in proportion to its value. A
        // zero total gives weight 0 instead of a division by zero.
        const double peso = totalLinhas == 0 ? 0 : r.value(0).toDouble() / totalLinhas;
        devolucao << db::oracleRound(peso * r.value(1).toDouble(), 2);
        funrural << db::oracleRound(peso * r.value(2).toDouble(), 2);
    }
    auto ajusta = [](QList<double>& partes, double total) {
        double soma = 0;
        for (double p : partes) soma += p;
        // A return of 100.00 over three equal lines rounds to 33.33 each, 99.99 in all. The
        // difference of -0.01 is taken off the first line, which becomes 33.34. The list has at
        // least one entry, as empty results left earlier.
        partes[0] -= db::oracleDecimal(soma - total);
    };
    ajusta(devolucao, rs.rows[0].value(1).toDouble());
    ajusta(funrural, rs.rows[0].value(2).toDouble());
    // The available cash is used up line by line. With 1000 available and net lines of 600 and
    // 500, the first leaves 400 and the second is refused; a line equal to what is left passes.
    double restante = rs.rows[0].value(6).toDouble();
    for (int i = 0; i < rs.rows.size(); ++i) {
        const auto& r = rs.rows[i];
        const double total = db::oracleDecimal(r.value(0).toDouble() - devolucao[i] - funrural[i]);
        if (total > restante)
            recusa("Não foi possível encerrar o Acerto porque Valor do Acerto é maior que o Caixa Disponível: \nValor Acerto   R$ " +
                       db::formatFloat(",0.00", r.value(3).toDouble()) + "\nValor Comprado R$ " +
                       db::formatFloat(",0.00", r.value(4).toDouble()) + "\nCaixa Disponivel" + QChar(0x00A0) + "R$ " +
                       db::formatFloat(",0.00", r.value(5).toDouble()),
                   ui::MessageKind::Warning, {});
        restante -= total;
    }
    return false;
}
