// Checks the console runs before sending, resolving, cancelling and printing documents.
#include <QDateTime>

#include "edoc/control/selecao_autorizada.h"
#include "edoc/manager/e_doc.h"
#include "platform/db/database.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

bool TF_eDoc::selecaoMisturaEntradaDevolucao(db::Query& Q_Notas) {
    if (!TabSheetOrdemCompra->tabVisible()) return false;
    bool entrada = false, saida = false;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        const qint64 tipo = Q_Notas.fieldByName("TIPO_DOCUMENTO").asInteger();
        entrada = entrada || tipo == 0;
        saida = saida || tipo == 1;
    }
    Q_Notas.first();
    if (!(entrada && saida)) return false;
    ui::showMessage("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!",
                    ui::MessageKind::Information, caption());
    return true;
}

void TF_eDoc::verificaSelecaoAutorizada(db::Query& Q_Notas) { edoc::verificaSelecaoAutorizada(Q_Notas, caption()); }

bool TF_eDoc::podeProsseguir(const QString& recusa, ui::MessageKind tipo) {
    try {
        verificarDatasFaturamento();
    } catch (const ui::Abort&) {
        return false;
    }
    if (FSemControle) {
        ui::showMessage("Atenção! \"" + recusa + "\"! Processo sem Controle.", tipo, caption());
        return false;
    }
    return true;
}

void TF_eDoc::comBotoesDesabilitados(const std::function<void()>& acao) {
    habilitarBotoes(false, false);
    try {
        acao();
    } catch (...) {
        habilitarBotoes(true, false);
        throw;
    }
    habilitarBotoes(true, false);
}

void TF_eDoc::verificarDatasFaturamento() {
    if (parametroDataFaturamento_ != 1 || !Q_Romaneio->active()) return;
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next()) {
        if (Q_Romaneio->fieldByName("FORMA_EMISSAO").asInteger() != 1) continue;
        validarDataFaturamento(dataFaturamento_, Q_Romaneio->fieldByName("DATA_SAIDA_ENTRADA").asDateTime(),
                               empresa_);
    }
    Q_Romaneio->first();
}

void TF_eDoc::validarDataFaturamento(const QString& data_faturamento, const QDateTime& data_saida,
                                     int codigo_empresa) {
    const QDate faturamento = QDate::fromString(data_faturamento.trimmed(), "dd/MM/yyyy");
    const QString situacao =
        db::defaultDatabase()
            ->connection()
            .scalar(
                "SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO WHERE CODIGO_EMPRESA = :EMPRESA "
                "AND TRUNC(DATA_FATURAMENTO) = :DATA",
                {{"EMPRESA", codigo_empresa}, {"DATA", QDateTime(faturamento, QTime(0, 0))}})
            .toString();
    auto recusa = [this](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Error, caption());
        throw ui::Abort();
    };
    if (situacao.isEmpty() || situacao == "P")
        recusa("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (situacao == "F") recusa("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    const QDate saida = data_saida.date();
    const QString textoSaida = saida.toString("dd/MM/yyyy");
    if (saida < faturamento)
        recusa(
            "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida "
            "na "
            "tela principal! (Data Saída Nota: " +
            textoSaida + " Data de Faturamento: " + data_faturamento + ")");
    if (saida > faturamento)
        recusa("A Data Movimento " + textoSaida + " maior que a Data do Faturamento " + data_faturamento);
}

bool TF_eDoc::servicoParalisado(const QString& retorno) {
    const bool paralisado = retorno.toUpper().contains("PARALISADO");
    if (paralisado && retorno.contains("108")) {
        exibirLog("SEFAZ: Serviço paralizado Momentaneamente", Qt::red);
        return true;
    }
    if (paralisado && retorno.contains("109")) {
        exibirLog("SEFAZ: Serviço paralizado sem Previsão", Qt::red);
        return true;
    }
    return false;
}

// Any live manifest (neither typed nor cancelled) that carries the document holds it back, whatever
// other manifests carried it before.
QString TF_eDoc::situacaoMDFeAtivo(double id_nota_fiscal, double id_cte) {
    db::Query q;
    q.setSql(
        "SELECT M.ID_MDFE, M.SITUACAO SITUACAO_MDFE,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(M.SITUACAO), 1, 100) DESCRICAO_SITUACAO\n"
        "  FROM KORVA_FIS.MDFE M, KORVA_FIS.MDFE_DOCUMENTO D\n"
        " WHERE D.ID_MDFE = M.ID_MDFE\n"
        "   AND ((:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)\n"
        "     OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE))\n"
        "   AND (M.SITUACAO IS NULL OR M.SITUACAO NOT IN ('D', 'C'))\n"
        " ORDER BY M.ID_MDFE");
    q.paramByName("ID_NOTA_FISCAL").setValue(id_nota_fiscal);
    q.paramByName("ID_CTE").setValue(id_cte);
    q.open();
    if (q.eof()) return {};
    const QString descricao = q.fieldByName("DESCRICAO_SITUACAO").asString();
    return descricao.isNull() ? QString("") : descricao;
}

QString TF_eDoc::postarCancelamentoNFSe(double id_nota) {
    db::Query q;
    q.setSql("SELECT SERIE, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    q.paramByName("ID").setValue(id_nota);
    q.open();
    const auto& p = manager.parametros();
    return manager.postCampos("nfse/cancela", {{"NomeCidade", p.cidade},
                                               {"SerieRPS", q.fieldByName("SERIE").asString()},
                                               {"NumRPS", q.fieldByName("NUMERO_DOCUMENTO").asString()},
                                               {"IDIntegracao", QString::number(qint64(id_nota))},
                                               {"CNPJ", p.cnpj},
                                               {"Grupo", p.grupo}});
}

QDateTime TF_eDoc::fDataServidor() {
    try {
        return db::defaultDatabase()->connection().scalar("SELECT SYSDATE \"Data\" FROM DUAL").toDateTime();
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao buscar a Data Servidor");
    }
}
