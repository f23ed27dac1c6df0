// Entries of the component console besides the note, the load and the CT-e: a cattle purchase order's notes
// (with the order's slaughter-reckoning and ICMS-guide flags the cancellation reads), the service notes the
// caller listed, and the user's printer (the list of the machine's printers, kept in eDOC.ini and in the
// user's preferences).
#include <QDir>
#include <QLayout>
#include <QSettings>

#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

namespace {

const char* const kSemDocumentoProprio = "Nenhum documento eletrônico (Próprio) a ser gerenciado";

QVariant escalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p) {
    return db::defaultDatabase()->connection().scalar(sql, p);
}

}  // namespace

void TF_eDoc_Nativo::criarEntradas() {
    // The order's settlement notes: only of closed settlements, or already authorised, cancelled or denied.
    Q_OrdemCompra = novaLista(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO,\n"
        "       N.SERIE, N.SITUACAO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.FORMA_EMISSAO,\n"
        "       N.CHAVE_ACESSO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA,\n"
        "       N.VALOR_TOTAL, N.NOME_DEST, CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'S' ELSE 'E' END TIPO\n"
        "  FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_NFE.NOTA_FISCAL N\n"
        " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND AN.ID_ACERTO = A.ID_ACERTO\n"
        "   AND N.ORIGEM = 'FE' AND N.SEQUENCIAL_NOTA = AN.SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND (NVL(A.ENCERRADO, 0) = 1 OR N.SITUACAO IN ('A', 'C', 'G'))\n"
        " ORDER BY TIPO, N.ID_NOTA_FISCAL");
    // The outgoing service notes listed under the caller's key.
    Q_NFSe = novaLista(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO,\n"
        "       N.SERIE, N.SITUACAO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       N.FORMA_EMISSAO, N.CHAVE_ACESSO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.DATA_EMISSAO, N.VALOR_TOTAL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE)\n"
        " ORDER BY N.SERIE, N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");

    cmbImpressoras = new ui::ComboBox(GroupBoxEdoc, "cmbImpressoras");
    if (GroupBoxEdoc->layout()) GroupBoxEdoc->layout()->addWidget(cmbImpressoras);
    carregarImpressoras(report::availablePrinters());
    cmbImpressoras->onCloseUp = [this](QObject*) { cmbImpressorasCloseUp(); };
}

void TF_eDoc_Nativo::carregarImpressoras(const QStringList& impressoras) {
    cmbImpressoras->clear();
    for (const QString& nome : impressoras) cmbImpressoras->addItem(nome);
    if (!impressoras.isEmpty()) cmbImpressoras->addItem(QString());
    cmbImpressoras->setItemIndex(impressoras.indexOf(impressora));
}

void TF_eDoc_Nativo::cmbImpressorasCloseUp() {
    impressora = cmbImpressoras->text();
    QSettings(QDir(diretorioTemporario()).filePath("eDOC.ini"), QSettings::IniFormat).setValue("NFe/Printer", impressora);
    // The user's preference follows: the e-document printer of the NF-e text.
    gravarPreferenciaImpressora(impressora);
}

// The user's preferences row (the employee's entity of the database user; 0 when there is none): insert
// or update, committed at once.
namespace {

// The user's entity (0 for a user without an employee row), the key of the user's preferences.
QVariant entidadeDoUsuario() {
    return Nvl(BuscaValor("KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "UPPER(USERNAME)", "", UsuarioBanco().trimmed().toUpper()),
               0);
}

}  // namespace

QString TF_eDoc_Nativo::impressoraPreferida() {
    return escalar("SELECT MAX(CASE WHEN UTILIZA_IMPRESSAO_EDOC = 1 THEN TRIM(IMPRESSORA) END) "
                   "FROM KORVA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :E",
                   {{"E", entidadeDoUsuario()}})
        .toString();
}

void TF_eDoc_Nativo::gravarPreferenciaImpressora(const QString& nome) {
    const QVariant entidade = entidadeDoUsuario();
    db::Database& base = *db::defaultDatabase();
    const bool existe =
        escalar("SELECT COUNT(*) FROM KORVA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :E", {{"E", entidade}}).toInt() > 0;
    base.startTransaction();
    try {
        base.connection().execute(
            existe ? "UPDATE KORVA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :U, IMPRESSORA = :I WHERE ID_ENTIDADE = :E"
                   : "INSERT INTO KORVA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
                     "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) VALUES (KORVA.SQ_USUARIO_PREFERENCIAS.NEXTVAL, :E, :U, :I)",
            {{"E", entidade}, {"U", nome.isEmpty() ? 0 : 1}, {"I", nome.isEmpty() ? QVariant() : QVariant(nome)}});
        base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        throw;
    }
}

void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra) {
    ordemCompra_ = id_ordem_compra;
    V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
    struct Limpa {
        TF_eDoc_Nativo* c;
        ~Limpa() { c->V_ValidaSigSifApuracaoFechamentoAbate = c->V_ExistGuiaRecolhimento = false; }
    } limpa{this};
    Q_OrdemCompra->close();
    Q_OrdemCompra->paramByName("ID_ORDEM_COMPRA_GADO").setAsInteger(id_ordem_compra);
    Q_OrdemCompra->open();
    if (Q_OrdemCompra->isEmpty()) {
        ui::showMessage(kSemDocumentoProprio, ui::MessageKind::Warning, caption());
        return;
    }
    empresa_ = int(Q_OrdemCompra->fieldByName("CODIGO_EMPRESA").asInteger());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresa_);
    prepararModoNFe(empresa_);
    V_ValidaSigSifApuracaoFechamentoAbate = apuracaoAbateFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = verificarGuiaRecolhimentoICMS(id_ordem_compra, empresa_);
    mostraAba(TabSheetOrdemCompra);
    btnExportaRomaneioExcel->setVisible(false);
    btnComprovante->setVisible(false);
    showModal();
    carregarModosNFe();
}

void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal) {
    Q_NFSe->close();
    Q_NFSe->paramByName("CHAVE").setAsInteger(id_nota_fiscal);
    Q_NFSe->open();
    if (Q_NFSe->isEmpty()) {
        ui::showMessage(kSemDocumentoProprio, ui::MessageKind::Warning, caption());
        return;
    }
    empresa_ = int(Q_NFSe->fieldByName("CODIGO_EMPRESA").asInteger());
    carregarMotivosContingencia(
        escalar("SELECT EDOC_MOTIVOS_CONTINGENCIA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa_}})
            .toString());
    VerificaVencimentoCertificado("nfse");
    mostraAba(TabSheetNFSe);
    btnExportaRomaneioExcel->setVisible(false);
    btnComprovante->setVisible(false);
    btnCancela->setVisible(false);
    atualizarStatusNFSe();
    mostrarPainelImpressao(utilizaNFe(empresa_));
    showModal();
    // Service notes have no contingency: only "Normal" stays in the mode list.
    comboModo->clear();
    comboModo->addItem("Normal");
    comboModo->setItemIndex(0);
}
