// The console's CT-e, trip, MDF-e and NFS-e entries: each lists the documents the caller put under its
// id-list key, warns and stays closed when there are none, and otherwise connects to the manager with the
// emitter's CNPJ, checks the certificate of that kind and shows the tab.
#include "edoc/manager/e_doc.h"

#include <QLayout>
#include "framework/korva.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// A hand-typed CT-e (manual category) is never ticked for the user: it is not sent to the authority.
const char* const kColunasCTe =
    "SELECT CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(C.CATEGORIA_MANUAL, 0) = 0 THEN 1 ELSE 0 END SEL,\n"
    "       C.ID_CTE, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, C.SITUACAO, C.FORMA_EMISSAO, "
    "C.CHAVE_ACESSO,\n"
    "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) DESCRICAO_SITUACAO, "
    "KORVA.SO_NUMERO(E.CGC) CNPJ,\n"
    "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) DESCRICAO_FORMA_EMISSAO,\n"
    "       C.ESPECIE, NVL(C.CATEGORIA_MANUAL, 0) DOCUMENTO_MANUAL,\n"
    // The endorsement shown is the carrier's own insurance (the first such row).
    "       (SELECT S.NUMERO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO S WHERE S.ID_CTE_SEGURO =\n"
    "          (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2\n"
    "            WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) NUMERO_AVERBACAO,\n"
    "       (SELECT CASE S.SITUACAO_AVERBACAO WHEN 'A' THEN 'Aut' WHEN 'C' THEN 'Canc' ELSE 'Proc' END\n"
    "          FROM KORVA_FIS.CTE_SEGURO S WHERE S.ID_CTE_SEGURO =\n"
    "          (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2\n"
    "            WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) SITUACAO_AVERBACAO\n";

}  // namespace

void TF_eDoc::criarGradesCTe() {
    Q_Cte = new db::Query;
    Q_Cte->setSql(
        QString(kColunasCTe) +
        "  FROM KORVA_FIS.CTE C LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 15)\n"
        "   AND C.FECHADO = 1\n"  // an open CT-e is still being typed elsewhere
        " ORDER BY C.NUMERO_DOCUMENTO, C.ID_CTE");
    Q_Viagem = new db::Query;
    // A CT-e belongs to a trip through its own trip order; one whose trip order is gone, through a trip
    // order of the trip that names it. Only closed CT-e issued under the trip emitter's CPF or CNPJ.
    Q_Viagem->setSql(
        QString(kColunasCTe) +
        "       , V.ID_CTE_VIAGEM\n"
        "  FROM KORVA_FIS.CTE_VIAGEM V\n"
        "  JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM\n"
        "  JOIN KORVA_FIS.CTE C ON (C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO\n"
        "                       OR (C.ID_CTE = VP.ID_CTE AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO P\n"
        "                            WHERE P.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)))\n"
        "  JOIN KORVA_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_ENTIDADE_EMITENTE\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE V.ID_CTE_VIAGEM IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)\n"
        "   AND C.FECHADO = 1\n"
        "   AND KORVA.SO_NUMERO(NVL(EV.CPF_CNPJ, EV.CGC)) = KORVA.SO_NUMERO(E.CGC)\n"
        " ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE");
    Q_MDFe = new db::Query;
    Q_MDFe->setSql(
        "SELECT 1 SEL,\n"
        "       M.ID_MDFE, M.CODIGO_EMPRESA, M.NUMERO_DOCUMENTO, M.SERIE, M.SITUACAO, M.CHAVE_ACESSO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(M.SITUACAO), 1, 100) DESCRICAO_SITUACAO, "
        "KORVA.SO_NUMERO(E.CGC) EMITENTE_CNPJ,\n"
        "       NVL(M.MODELO, '58') MODELO, 'MDFE' ESPECIE,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) DESCRICAO_FORMA_EMISSAO,\n"
        "       DECODE(M.TIPO_EMITENTE, 1, 'Prestador de serviço de transporte', 2, 'Transportador de carga própria',\n"
        "              3, 'Prestador de serviço de transporte (CT-e globalizado)', NULL) DESCRICAO_TIPO_EMITENTE,\n"
        "       M.CODIGO_EMPRESA EMITENTE_ID, SUBSTR(E.RAZAO_SOCIAL, 1, 100) EMITENTE_NOME,\n"
        // The traction vehicle is the manifest's first vehicle.
        "       (SELECT V.PLACA FROM KORVA_FIS.MDFE_VEICULO V WHERE V.ID_MDFE = M.ID_MDFE AND V.ORDEM =\n"
        "          (SELECT MIN(V2.ORDEM) FROM KORVA_FIS.MDFE_VEICULO V2 WHERE V2.ID_MDFE = M.ID_MDFE)) PLACA,\n"
        "       M.DATA_EMISSAO, M.VALOR_CARGA, M.USUARIO_CRIACAO,\n"
        "       (SELECT COUNT(*) FROM KORVA_FIS.MDFE_DOCUMENTO D WHERE D.ID_MDFE = M.ID_MDFE) TOTAL_QUANTIDADE_DOC,\n"
        "       M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO\n"
        "  FROM KORVA_FIS.MDFE M LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = M.CODIGO_EMPRESA\n"
        " WHERE M.ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16)\n"
        "   AND M.SITUACAO_FECHAMENTO = 'F'\n"
        " ORDER BY M.NUMERO_DOCUMENTO, M.ID_MDFE");
    Q_NFSe = new db::Query;
    Q_NFSe->setSql(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,\n"
        "       N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, "
        "N.VALOR_TOTAL,\n"
        "       N.SITUACAO, N.FORMA_EMISSAO, N.CHAVE_ACESSO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) DESCRICAO_SITUACAO\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE)\n"
        " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");
    for (db::Query* q : {Q_Cte, Q_Viagem, Q_MDFe, Q_NFSe}) {
        marcasSemEscrita(q);
        registerDataSet(q);
    }
    Q_MDFe->afterOpen = [](db::Query& q) {
        q.fieldByName("VALOR_CARGA").setDisplayFormat("#,0.00");
        q.fieldByName("TOTAL_QUANTIDADE_DOC").setDisplayFormat("#,0");
    };
    // A tick in a CT-e grid is posted to its data set; the buttons follow the ticked CT-e.
    Q_Cte->afterPost = [this](db::Query& q) { cteMarcado(&q); };
    Q_Viagem->afterPost = [this](db::Query& q) { cteMarcado(&q); };
    DS_Cte = new db::DataSource(Q_Cte);
    DS_Viagem = new db::DataSource(Q_Viagem);
    DS_MDFe = new db::DataSource(Q_MDFe);
    DS_NFSe = new db::DataSource(Q_NFSe);
    const QList<QPair<QString, QString>> colunasCTe = {{"NUMERO_DOCUMENTO", "Documento"},
                                                       {"SERIE", "Série"},
                                                       {"DESCRICAO_SITUACAO", "Situação"},
                                                       {"DESCRICAO_FORMA_EMISSAO", "Modo"},
                                                       {"NUMERO_AVERBACAO", "Averbação"},
                                                       {"SITUACAO_AVERBACAO", "Sit. Averbação"},
                                                       {"CHAVE_ACESSO", "Chave de Acesso"},
                                                       {"ID_CTE", "ID"}};
    cxGridDBTCTeAvulso = criarGrade(TabSheetCTe, "cxGridDBTCTeAvulso", DS_Cte, colunasCTe);
    cxGridDBTViagem = criarGrade(TabSheetViagem, "cxGridDBTViagem", DS_Viagem,
                                 QList<QPair<QString, QString>>{{"ID_CTE_VIAGEM", "Viagem"}} + colunasCTe);
    // Room for the endorsement's title and the whole access key.
    for (ui::GridView* g : {cxGridDBTCTeAvulso, cxGridDBTViagem}) {
        g->column(g->columnOfField("SITUACAO_AVERBACAO")).width = 110;
        g->column(g->columnOfField("CHAVE_ACESSO")).width = 330;
    }
    btnDesfazerFaturamentoCTe = new ui::SpeedButton(TabSheetViagem, "btnDesfazerFaturamentoCTe", "Desfazer Manifestação");
    btnDesfazerFaturamentoCTe->onClick = [this](QObject*) {
        try {
            btnDesfazerFaturamentoCTeClick();
        } catch (const ui::Abort&) {
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), Qt::red);
        }
    };
    TabSheetViagem->layout()->addWidget(btnDesfazerFaturamentoCTe);
    const auto botao = [this](ui::TabSheet* aba, const QString& nome, void (TF_eDoc::*clique)()) {
        auto* b = new ui::SpeedButton(aba, nome, "Observações");
        b->onClick = [this, clique](QObject*) {
            try {
                (this->*clique)();
            } catch (const ui::Abort&) {
            } catch (const std::exception& e) {
                exibirLog(QString::fromUtf8(e.what()), Qt::red);
            }
        };
        aba->layout()->addWidget(b);
        return b;
    };
    btnObservacoesViagem = botao(TabSheetViagem, "btnObservacoesViagem", &TF_eDoc::btnObservacoesViagemClick);
    cxGridDBTMDFe = criarGrade(TabSheetMDFe, "cxGridDBTMDFe", DS_MDFe,
                               {{"MODELO", "Mod"},
                                {"ESPECIE", "Esp"},
                                {"SERIE", "Série"},
                                {"NUMERO_DOCUMENTO", "Documento"},
                                {"ID_MDFE", "MDFe"},
                                {"DESCRICAO_SITUACAO", "Situação"},
                                {"DESCRICAO_FORMA_EMISSAO", "Modo"},
                                {"DESCRICAO_TIPO_EMITENTE", "Tipo MDFe"},
                                {"EMITENTE_ID", "Id Emitente"},
                                {"EMITENTE_NOME", "Emitente"},
                                {"PLACA", "Placa"},
                                {"DATA_EMISSAO", "Emissão"},
                                {"VALOR_CARGA", "Valor Carga"},
                                {"USUARIO_CRIACAO", "Usuário Criação"},
                                {"TOTAL_QUANTIDADE_DOC", "Qtd Doc."},
                                {"USUARIO_CANCELAMENTO", "Usuário Cancelamento"},
                                {"DATA_CANCELAMENTO", "Data Cancelamento"},
                                {"CHAVE_ACESSO", "Chave Acesso"}});
    for (const char* campo : {"MODELO", "ESPECIE", "SERIE"}) cxGridDBTMDFe->column(cxGridDBTMDFe->columnOfField(campo)).width = 40;
    cxGridDBTMDFe->column(cxGridDBTMDFe->columnOfField("EMITENTE_NOME")).width = 180;
    for (const char* campo : {"USUARIO_CRIACAO", "USUARIO_CANCELAMENTO", "DATA_CANCELAMENTO"})
        cxGridDBTMDFe->column(cxGridDBTMDFe->columnOfField(campo)).width = 150;
    cxGridDBTMDFe->column(cxGridDBTMDFe->columnOfField("CHAVE_ACESSO")).width = 330;
    cxGridDBTNFSe = criarGrade(TabSheetNFSe, "cxGridDBTNFSe", DS_NFSe,
                               {{"ID_NOTA_FISCAL", "ID"},
                                {"NUMERO_DOCUMENTO", "Documento"},
                                {"SERIE", "Série"},
                                {"VALOR_TOTAL", "Valor"},
                                {"DESCRICAO_SITUACAO", "Situação"}});
    btnInserirCondutor = new ui::SpeedButton(TabSheetMDFe, "btnInserirCondutor", "Inserir Condutor");
    btnInserirCondutor->onClick = [this](QObject*) {
        try {
            btnInserirCondutorClick();
        } catch (const ui::Abort&) {
        } catch (const std::exception& e) {
            ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error, caption());
        }
    };
    btnInserirCondutor->setVisible(false);
    TabSheetMDFe->layout()->addWidget(btnInserirCondutor);
    btnObservacaoMDFe = botao(TabSheetMDFe, "btnObservacaoMDFe", &TF_eDoc::btnObservacaoMDFeClick);
    LblDanfeDacte = new ui::Label(this, "LblDanfeDacte", "DANFE");
    if (layout()) layout()->addWidget(LblDanfeDacte);
}

void TF_eDoc::liberarGradesCTe() {
    for (ui::GridView* g : {cxGridDBTCTeAvulso, cxGridDBTViagem, cxGridDBTMDFe, cxGridDBTNFSe}) delete g;
    for (db::DataSource* d : {DS_Cte, DS_Viagem, DS_MDFe, DS_NFSe}) delete d;
    for (db::Query* q : {Q_Cte, Q_Viagem, Q_MDFe, Q_NFSe}) delete q;
}

void TF_eDoc::marcarSelecaoCTe(int valor) {
    Q_Cte->close();
    Q_Cte->open();
    cxGridDBTCTeAvulso->expandAll();
    marcarLinhas(
        cxGridDBTCTeAvulso, Q_Cte, INT_MAX, [valor](int) { return valor; }, "ID_CTE");
}

void TF_eDoc::marcarSelecaoViagem(int valor) {
    Q_Viagem->close();
    Q_Viagem->open();
    cxGridDBTViagem->expandAll();
    marcarLinhas(
        cxGridDBTViagem, Q_Viagem, INT_MAX, [valor](int) { return valor; }, "ID_CTE");
}

void TF_eDoc::inverterSelecaoCTe() {
    cxGridDBTCTeAvulso->expandAll();
    marcarLinhas(
        cxGridDBTCTeAvulso, Q_Cte, INT_MAX, [](int atual) { return atual == 1 ? 0 : 1; }, "ID_CTE");
}

void TF_eDoc::inverterSelecaoViagem() {
    cxGridDBTViagem->expandAll();
    marcarLinhas(
        cxGridDBTViagem, Q_Viagem, INT_MAX, [](int atual) { return atual == 1 ? 0 : 1; }, "ID_CTE");
}

db::Query* TF_eDoc::selecionarCTe() {
    if (TabSheetCTe->tabVisible()) {
        if (Q_Cte->active()) selecionarCTes(coletarSelecao(cxGridDBTCTeAvulso, "ID_CTE"));
    } else if (TabSheetViagem->tabVisible() && Q_Viagem->active())
        selecionarCTes(coletarSelecao(cxGridDBTViagem, "ID_CTE"));
    return TConsoleEdoc::selecionarCTe();
}

// Shows only `aba` and opens its query; without rows the warning and no window. Otherwise the manager
// for the first row's company (with the CNPJ in `campoCnpj`, when given), the certificate of `tipo`, the
// contingency reasons, and the window.
void TF_eDoc::abrirEntrada(ui::TabSheet* aba, db::Query* q, const QString& semDocumento,
                           const QString& campoCnpj, const QString& tipo, const std::function<void()>& antesDeMostrar) {
    restaurarConsultasViagem();
    mostraAba(aba);
    btnExportaRomaneioExcel->setVisible(false);
    Panel4->setVisible(true);
    q->close();
    q->open();
    if (q->isEmpty()) {
        ui::showMessage(semDocumento, ui::MessageKind::Warning);
        return;
    }
    empresa_ = int(q->fieldByName("CODIGO_EMPRESA").asInteger());
    configurarConexaoManager(campoCnpj.isEmpty() ? QVariant() : q->fieldByName(campoCnpj).value());
    if (manager.configurado()) {
        VerificaVencimentoCertificado(tipo);
        carregarMotivosContingencia(manager.parametros().motivosContingencia);
        if (tipo == "cte") {
            vPermiteContigenciaFSDA = permiteContingenciaFSDA();
            montarItensModoCTe();
        }
        if (tipo == "mdfe") montarItensModoMDFe();
        // The box opens on the manager's current mode of the kind in front.
        if (tipo == "cte" || tipo == "mdfe") carregarModoManager();
    }
    // The user's printer preference is this console's on every entry, not only on the notes' one.
    carregarPreferenciaImpressora();
    ajustarBotoesExtras();
    if (antesDeMostrar) antesDeMostrar();
    showModal();
}

void TF_eDoc::gerenciarCTe() {
    LblDanfeDacte->setCaption("DACTE");
    abrirEntrada(TabSheetCTe, Q_Cte, kSemDocumentoProprio, "CNPJ", "cte");
}

void TF_eDoc::gerenciarViagem() {
    LblDanfeDacte->setCaption("DACTE");
    abrirEntrada(TabSheetViagem, Q_Viagem, "Nenhum documento eletrônico a ser gerenciado", "CNPJ", "cte", [this] {
        v_sequencial_viagem_selecionada = int(Q_Viagem->fieldByName("ID_CTE_VIAGEM").asInteger());
        verificarMDFeViagem(0, v_sequencial_viagem_selecionada);
    });
}

void TF_eDoc::gerenciarMDFe() {
    LblDanfeDacte->setCaption("DAMDFE");
    abrirEntrada(TabSheetMDFe, Q_MDFe, kSemDocumentoProprio, "EMITENTE_CNPJ", "mdfe");
}

void TF_eDoc::gerenciarNFSe(int chave) {
    Q_NFSe->close();
    Q_NFSe->paramByName("CHAVE").setAsInteger(guardarListaNFSe(chave));
    abrirEntrada(TabSheetNFSe, Q_NFSe, kSemDocumentoProprio, {}, "nfse");
}
