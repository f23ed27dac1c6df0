// The load tab: the outgoing notes of the loads the caller listed (KORVA.CLAUSULA_IN key 14), the
// selection buttons over them, the selection handed to the send, and the billing-date check that the send,
// the resolve and the cancellation run first.
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

void TF_eDoc_Nativo::criarRomaneio() {
    Q_Romaneio = new db::Query;
    Q_Romaneio->setSql(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO,\n"
        "       N.SERIE, N.SITUACAO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.FORMA_EMISSAO,\n"
        "       N.CHAVE_ACESSO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA,\n"
        "       N.VALOR_NOTA, N.DEST_NOME, P.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P\n"
        " WHERE NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "   AND P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)\n"
        " ORDER BY P.SEQUENCIAL_ROMANEIO, N.SERIE, N.NUMERO_DOCUMENTO");
    Q_Romaneio->cachedUpdates = true;
    registerDataSet(Q_Romaneio);
    b_SelecionarTodos = new ui::SpeedButton(this, "b_SelecionarTodos", "Selecionar Todos");
    b_SelecionarTodos->onClick = [this](QObject*) { marcarRomaneio(1); };
    b_DesmarcarTodos = new ui::SpeedButton(this, "b_DesmarcarTodos", "Desmarcar Todos");
    b_DesmarcarTodos->onClick = [this](QObject*) { marcarRomaneio(0); };
    b_InverterSelecao = new ui::SpeedButton(this, "b_InverterSelecao", "Inverter Seleção");
    b_InverterSelecao->onClick = [this](QObject*) { marcarRomaneio(-1); };
}

void TF_eDoc_Nativo::gerenciarRomaneio() {
    try {
        Q_Romaneio->close();
        Q_Romaneio->open();
        if (!Q_Romaneio->isEmpty()) {
            empresa_ = int(Q_Romaneio->fieldByName("CODIGO_EMPRESA").asInteger());
            prepararModoNFe(empresa_);
        }
        TConsoleEdoc::gerenciarRomaneio();
    } catch (...) {
        LimpaClausulaIn(14);
        throw;
    }
    LimpaClausulaIn(14);
}

// 1 selects every row, 0 unselects every row, -1 inverts; rows are found by the note's id.
void TF_eDoc_Nativo::marcarRomaneio(int marca) {
    QList<double> ids;
    if (marca >= 0) {
        Q_Romaneio->close();
        Q_Romaneio->open();
    }
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next())
        ids << Q_Romaneio->fieldByName("ID_NOTA_FISCAL").asFloat();
    int limite = ids.size();
    if (marca == 1 && ids.size() > 50 &&
        ui::ask("Deseja selecionar apenas as 50 primeiras NFe´s ?", ui::Buttons::YesNo, ui::mrNone, "Atenção") ==
            ui::mrYes) {
        for (double id : ids) marcarLinhaRomaneio(id, 0);
        limite = 50;
    }
    for (int i = 0; i < limite; ++i) {
        if (!Q_Romaneio->locate("ID_NOTA_FISCAL", ids[i])) continue;
        const int atual = Q_Romaneio->fieldByName("SEL").asInteger();
        marcarLinhaRomaneio(ids[i], marca >= 0 ? marca : (atual == 1 ? 0 : 1));
    }
    Q_Romaneio->first();
}

void TF_eDoc_Nativo::marcarLinhaRomaneio(double id, int marca) {
    if (!Q_Romaneio->locate("ID_NOTA_FISCAL", id)) return;
    Q_Romaneio->edit();
    Q_Romaneio->fieldByName("SEL").setAsInteger(marca);
    Q_Romaneio->post();
}

db::Query* TF_eDoc_Nativo::selecionarNFe() {
    if (TabSheetRomaneio->tabVisible() && Q_Romaneio->active()) {
        QList<double> ids;
        for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next())
            if (Q_Romaneio->fieldByName("SEL").asInteger() == 1) ids << Q_Romaneio->fieldByName("ID_NOTA_FISCAL").asFloat();
        Q_Romaneio->first();
        selecionarNotas(ids);
    }
    return TConsoleEdoc::selecionarNFe();
}

void TF_eDoc_Nativo::validarDataFaturamentoRomaneio() {
    if (parametroDataFaturamento_ != 1 || !Q_Romaneio->active()) return;
    const QDate faturamento = QDate::fromString(dataFaturamento_, "dd/MM/yyyy");
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next()) {
        if (Q_Romaneio->fieldByName("FORMA_EMISSAO").asInteger() != 1) continue;
        db::Query q;
        q.setSql("SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO WHERE DATA_FATURAMENTO = :DATA "
                 "AND CODIGO_EMPRESA = :EMPRESA");
        q.paramByName("DATA").setAsDateTime(QDateTime(faturamento, QTime()));
        q.paramByName("EMPRESA").setAsInteger(empresa_);
        q.open();
        const QString situacao = q.isEmpty() ? QString() : q.fieldByName("SITUACAO").asString();
        const QDate saida = Q_Romaneio->fieldByName("DATA_SAIDA_ENTRADA").asDateTime().date();
        QString erro;
        if (situacao.isEmpty() || situacao == "P")
            erro = "Operação não permitida! A Data de Faturamento escolhida não foi aberta! ";
        else if (situacao == "F")
            erro = "Operação não permitida! A Data de Faturamento escolhida está Fechada! ";
        else if (saida < faturamento)
            erro = "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na "
                   "tela principal! (Data Saída Nota: " + saida.toString("dd/MM/yyyy") +
                   " Data de Faturamento: " + dataFaturamento_ + ")";
        else if (saida > faturamento)
            erro = "A Data Movimento " + saida.toString("dd/MM/yyyy") + " maior que a Data do Faturamento " +
                   dataFaturamento_;
        if (!erro.isEmpty()) {
            Q_Romaneio->first();
            ui::showMessage(erro, ui::MessageKind::Error, caption());
            throw ui::Abort();
        }
    }
    Q_Romaneio->first();
}

// After an operation: the tab's list read again with the processed notes marked as selected.
void TF_eDoc_Nativo::remarcarSelecao() {
    if (!TabSheetRomaneio->tabVisible() || !Q_Romaneio->active()) return;
    const QList<double> processadas = notas_;
    Q_Romaneio->close();
    Q_Romaneio->open();
    QList<double> todas;
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next())
        todas << Q_Romaneio->fieldByName("ID_NOTA_FISCAL").asFloat();
    for (double id : todas) marcarLinhaRomaneio(id, processadas.contains(id) ? 1 : 0);
    Q_Romaneio->first();
}
