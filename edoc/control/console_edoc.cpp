#include "edoc/control/console_edoc.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/update_sql.h"

namespace {
// An update object that writes nothing: the dialogs keep scratch values in the selection.
db::UpdateSql* semEscrita(QObject* dono) {
    auto* u = new db::UpdateSql;
    QObject::connect(dono, &QObject::destroyed, [u] { delete u; });
    return u;
}
}  // namespace

TConsoleEdoc::TConsoleEdoc(QWidget* owner, const QString& name) : ui::Form(owner, name) {
    auto* corpo = new QVBoxLayout(this);
    PageControl1 = new ui::PageControl(this, "PageControl1");
    TabSheetNFe = PageControl1->addPage("TabSheetNFe", "NF-e");
    TabSheetCTe = PageControl1->addPage("TabSheetCTe", "CT-e");
    TabSheetMDFe = PageControl1->addPage("TabSheetMDFe", "MDF-e");
    TabSheetNFSe = PageControl1->addPage("TabSheetNFSe", "NFS-e");
    TabSheetOrdemCompra = PageControl1->addPage("TabSheetOrdemCompra", "Ordem de Compra");
    TabSheetRomaneio = PageControl1->addPage("TabSheetRomaneio", "Romaneio");
    TabSheetViagem = PageControl1->addPage("TabSheetViagem", "Viagem");
    corpo->addWidget(PageControl1, 1);
    RichEditLog = new ui::LogView(this, "RichEditLog");
    corpo->addWidget(RichEditLog);

    Q_NFe = new db::Query;
    Q_NFe->setSql(
        "SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.SEQUENCIAL_NOTA, N.TIPO_DOCUMENTO, N.SERIE,\n"
        "       N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO, N.SITUACAO, N.FORMA_EMISSAO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) DESCRICAO_SITUACAO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) DESCRICAO_FORMA_EMISSAO\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
    registerDataSet(Q_NFe);

    Q_NFeSelecionada = new db::Query;
    Q_NFeSelecionada->setSql(
        "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, N.CODIGO_EMPRESA,\n"
        "       N.TIPO_DOCUMENTO, N.SITUACAO, N.FORMA_EMISSAO, N.CHAVE_ACESSO, N.DATA_EMISSAO,\n"
        "       N.JUSTIFICATIVA_CANCELAMENTO, NS.SEQUENCIAL_PEDIDO,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP\n"
        "                          WHERE IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "                            AND IP.MODO_EMBARQUE = 'L') THEN 1 ELSE 0 END QTD_ITENS_LEITOR,\n"
        "       0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO, 0 FINALIZADA_TRANFERENCIA_PEDIDO,\n"
        "       0 BOTAO_TRANFERENCIA_PEDIDO\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        " ORDER BY N.NUMERO_DOCUMENTO");
    Q_NFeSelecionada->cachedUpdates = true;
    Q_NFeSelecionada->updateObject = semEscrita(this);
    registerDataSet(Q_NFeSelecionada);

    Q_CTeSelecionado = new db::Query;
    Q_CTeSelecionado->setSql(
        "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SITUACAO, C.FORMA_EMISSAO, C.CODIGO_EMPRESA\n"
        "  FROM KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3)\n"
        " ORDER BY C.NUMERO_DOCUMENTO");
    registerDataSet(Q_CTeSelecionado);

    Q_ParametrosVendas = new db::Query;
    Q_ParametrosVendas->setSql(
        "SELECT P.CODIGO_EMPRESA, P.UTILIZA_NFE, P.EXIGE_RECEPCAO_CANCELAMENTO, P.REALIZA_RECEPCAO_AUTO,\n"
        "       P.SERIE_NFSE, E.RAZAO_SOCIAL\n"
        "  FROM KORVA_VEN.PARAMETROS P, KORVA_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    registerDataSet(Q_ParametrosVendas);

    Q_Observacoes = new db::Query;
    Q_Observacoes->cachedUpdates = true;
    Q_Observacoes->updateObject = semEscrita(this);
    registerDataSet(Q_Observacoes);
    DS_Observacoes = new db::DataSource(Q_Observacoes);

    empresa_ = EmpresaAtual().toInt();
}

TConsoleEdoc::~TConsoleEdoc() {
    delete DS_Observacoes;
    for (db::Query* q : {Q_NFe, Q_NFeSelecionada, Q_CTeSelecionado, Q_ParametrosVendas, Q_Observacoes}) delete q;
}

void TConsoleEdoc::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                     int pCodigoEmpresa) {
    parametroDataFaturamento_ = pParametroDataFaturamento;
    dataFaturamento_ = pDataFaturamento;
    empresa_ = pCodigoEmpresa;
}

void TConsoleEdoc::mostraAba(ui::TabSheet* aba) {
    for (int i = 0; i < PageControl1->pageCount(); ++i) PageControl1->page(i)->setTabVisible(PageControl1->page(i) == aba);
    PageControl1->setActivePage(aba);
}

void TConsoleEdoc::gerenciarRomaneio() {
    mostraAba(TabSheetRomaneio);
    showModal();
}

void TConsoleEdoc::gerenciarCTe() {
    mostraAba(TabSheetCTe);
    showModal();
}

void TConsoleEdoc::gerenciarMDFe() {
    mostraAba(TabSheetMDFe);
    showModal();
}

void TConsoleEdoc::gerenciarViagem() {
    mostraAba(TabSheetViagem);
    showModal();
}

void TConsoleEdoc::gerenciarNFSe(int id_nota_fiscal) {
    // The service notes the caller listed under that key become the selection.
    db::Query q;
    q.setSql("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO");
    q.paramByName("CHAVE").setAsInteger(id_nota_fiscal);
    q.open();
    QList<double> ids;
    for (q.first(); !q.eof(); q.next()) ids << q.fieldByName("NUMERO").asFloat();
    selecionarNotas(ids);
    mostraAba(TabSheetNFSe);
    showModal();
}

void TConsoleEdoc::gerenciarOrdemCompra(int id_ordem_compra) {
    ordemCompra_ = id_ordem_compra;
    mostraAba(TabSheetOrdemCompra);
    showModal();
}

TNFe TConsoleEdoc::gerenciarNFe(int id_nota_fiscal) {
    Q_NFe->close();
    Q_NFe->paramByName("ID_NOTA_FISCAL").setAsInteger(id_nota_fiscal);
    Q_NFe->open();
    if (!Q_NFe->isEmpty()) empresa_ = int(Q_NFe->fieldByName("CODIGO_EMPRESA").asInteger());
    selecionarNotas({double(id_nota_fiscal)});
    mostraAba(TabSheetNFe);
    showModal();
    Q_NFe->close();
    Q_NFe->open();
    TNFe r;
    r.id_nota = id_nota_fiscal;
    if (!Q_NFe->isEmpty()) {
        r.chave_acesso = Q_NFe->fieldByName("CHAVE_ACESSO").asString();
        r.descricaoFormaEmissao = Q_NFe->fieldByName("DESCRICAO_FORMA_EMISSAO").asString();
        r.situacao = Q_NFe->fieldByName("SITUACAO").asString();
        r.descricao_situacao = Q_NFe->fieldByName("DESCRICAO_SITUACAO").asString();
    }
    return r;
}

void TConsoleEdoc::selecionarNotas(const QList<double>& ids) {
    notas_ = ids;
    LimpaClausulaIn(1);
    for (double id : ids) InsereClausulaIn(1, id);
    reabreSelecao();
}

void TConsoleEdoc::selecionarCTes(const QList<double>& ids) {
    ctes_ = ids;
    LimpaClausulaIn(3);
    for (double id : ids) InsereClausulaIn(3, id);
    Q_CTeSelecionado->close();
    Q_CTeSelecionado->open();
}

void TConsoleEdoc::reabreSelecao() {
    Q_NFeSelecionada->close();
    Q_NFeSelecionada->open();
    if (!Q_NFeSelecionada->isEmpty()) empresa_ = int(Q_NFeSelecionada->fieldByName("CODIGO_EMPRESA").asInteger());
}

db::Query* TConsoleEdoc::selecionarNFe() {
    if (!Q_NFeSelecionada->active()) Q_NFeSelecionada->open();
    Q_NFeSelecionada->first();
    return Q_NFeSelecionada;
}

db::Query* TConsoleEdoc::selecionarCTe() {
    if (!Q_CTeSelecionado->active()) Q_CTeSelecionado->open();
    Q_CTeSelecionado->first();
    return Q_CTeSelecionado;
}

void TConsoleEdoc::exibirLog(const QString& texto, const QColor& cor) {
    if (cor == QColor(Qt::red)) RichEditLog->addError(texto);
    else if (cor == QColor(Qt::darkGreen) || cor == QColor(Qt::green)) RichEditLog->addConfirmation(texto);
    else RichEditLog->addProgress(texto);
}

int TConsoleEdoc::formaEmissao() const {
    db::Query q;
    q.setSql("SELECT NVL(FORMA_EMISSAO, 1) FORMA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresa_);
    q.open();
    return q.isEmpty() ? 1 : int(q.fieldByName("FORMA").asInteger());
}
