/*
 * Lists the correction letters of one authorised invoice, sends new ones through the document
 * manager, stores them and mails their XML to the recipient. The base class owns the screen, the
 * queries, the event numbering and the storing, while the derived class supplies the conversation
 * with the manager. Control enters at gerenciarCCE, which opens the invoice row that nearly
 * everything else reads, and then shows the window. A sending goes from status query to
 * transmission, insert, commit, list refresh and mailing, in that order. The outcome travels in a
 * shared EstadoCCe, and progress is written to the log of the entry window.
 */
#include "edoc/control/carta_correcao_eletronica.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPainter>
#include <stdexcept>

#include "edoc/control/carta_correcao_eletronica_detalhe.h"
#include "edoc/control/carta_correcao_eletronica_impressao.h"
#include "edoc/manager/cliente_manager.h"
#include "framework/global_form.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/net/http_client.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_CartaCorrecaoEletronica* F_CartaCorrecaoEletronica = nullptr;

// One instance for the whole process, built on first use; whoever calls this sees the protocol,
// status and message left by the last operation.
EstadoCCe& estadoCCeManager() {
    static EstadoCCe e;
    return e;
}

namespace {

// The outer joins keep the invoice row even when the recipient or the state has no match. The
// subselect brings the XML of the letter with the highest event number, or null when the invoice
// has no letter.
const char* kSqlNFe =
    "/*PRG# 8994*/\n"
    "SELECT N.ID_NOTA_FISCAL, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO, N.DATA_EMISSAO,\n"
    "       N.DATA_SAIDA_ENTRADA, N.ID_ENTIDADE_DEST CODIGO_ENTIDADE, ENT.CPF_CNPJ, ENT.NOME RAZAO_SOCIAL,\n"
    "       N.VALOR_TOTAL, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, ES.UF, ES.CODIGO_ORGAO_SEFAZ,\n"
    "       ES.FUSO_HORARIO,\n"
    "       (SELECT C.XML FROM KORVA_NFE.NOTA_FISCAL_CCE C\n"
    "         WHERE C.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "           AND C.SEQUENCIAL_EVENTO = (SELECT MAX(C2.SEQUENCIAL_EVENTO) FROM KORVA_NFE.NOTA_FISCAL_CCE C2\n"
    "                                       WHERE C2.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)) XML_CCE\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
    "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.CODIGO_ORGAO_SEFAZ = N.UF\n"
    " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL";

// Starting from the invoice with an outer join means that an invoice without letters still gives
// one row, with every letter column null. An empty result is therefore not the sign of "no
// letters"; aplicaRegraBotoes tests the letter id for that. The CASE keeps EMAIL null for an
// unmailed letter, where the plain concatenation would leave two blanks.
const char* kSqlLista =
    "/*PRG# 8994*/\n"
    "SELECT N.ID_NOTA_FISCAL, C.ID_NOTA_FISCAL_CCE, C.SEQUENCIAL_EVENTO, C.NUMERO_PROTOCOLO,\n"
    "       C.DATA_REGISTRO_EVENTO, C.TEXTO_CORRECAO, C.XML, C.DATA_ULTIMO_EMAIL, C.USUARIO_ULTIMO_EMAIL,\n"
    "       CASE WHEN C.DATA_CRIACAO IS NULL THEN NULL\n"
    "            ELSE TO_CHAR(C.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') || '  ' || C.USUARIO_CRIACAO END CRIACAO,\n"
    "       CASE WHEN C.DATA_ULTIMO_EMAIL IS NULL THEN NULL\n"
    "            ELSE TO_CHAR(C.DATA_ULTIMO_EMAIL, 'DD/MM/YYYY HH24:MI:SS') || '  ' || C.USUARIO_ULTIMO_EMAIL END EMAIL\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  LEFT JOIN KORVA_NFE.NOTA_FISCAL_CCE C ON C.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
    " ORDER BY C.SEQUENCIAL_EVENTO";

}  // namespace

// --- Base --------------------------------------------------------------------------------------------------

TF_CartaCorrecaoEletronicaBase::TF_CartaCorrecaoEletronicaBase(QWidget* owner, const QString& name, EstadoCCe& estado)
    : TF_EntryGrid5(owner, name), estado_(estado) {
    setCaption("Carta de Correção Eletrônica ");
    B_Altera->setVisible(false);
    B_Exclui->setVisible(false);
    B_Localiza->setVisible(false);
    B_Pesquisa_Principal->setVisible(true);
    B_Pesquisa_Principal->setCaption("&Reenviar Email");
    AlargaAoTexto(B_Pesquisa_Principal);  // a longer caption than the bar's own
    B_Filtro->setCaption("Pre&view");
    B_Print->setCaption("Im&prime");
    Altera1->setVisible(false);
    Exclui1->setVisible(false);
    Filtro1->setVisible(false);
    ReenviarEmail1 = PopupMenu1->addItem("ReenviarEmail1", "Reenviar Email", ui::textToShortCut("Ctrl+R"));
    Preview1 = PopupMenu1->addItem("Preview1", "Pre&view", ui::textToShortCut("Ctrl+V"));
    // The handler hangs on the button alone; the menu items press the buttons, so both routes run
    // the same code.
    B_Pesquisa_Principal->onClick = [this](QObject*) { B_Pesquisa_PrincipalClick(); };
    ReenviarEmail1->onClick = [this](QObject*) { B_Pesquisa_Principal->click(); };
    Preview1->onClick = [this](QObject*) { B_Filtro->click(); };

    auto* cabecalho = new QGridLayout;
    lblNota = new ui::Label(this, "lblNota");
    lblCodigoEntidade = new ui::Label(this, "lblCodigoEntidade", "Código Cliente");
    lblDataSaidaEntrada = new ui::Label(this, "lblDataSaidaEntrada", "Data Saída");
    cabecalho->addWidget(lblNota, 0, 0, 1, 2);
    cabecalho->addWidget(lblCodigoEntidade, 1, 0);
    cabecalho->addWidget(lblDataSaidaEntrada, 1, 1);
    Corpo->addLayout(cabecalho);

    MainTable->setSql(kSqlLista);
    // Only the two mailing columns are ever written back from the list, by marcaEmail. The letter
    // itself goes in through insereCarta, so an edit to another field of the list would not reach
    // the database.
    UPD_MainTable->modifySQL.setText(
        "UPDATE KORVA_NFE.NOTA_FISCAL_CCE SET DATA_ULTIMO_EMAIL = :DATA_ULTIMO_EMAIL,\n"
        "       USUARIO_ULTIMO_EMAIL = :USUARIO_ULTIMO_EMAIL\n"
        " WHERE ID_NOTA_FISCAL_CCE = :OLD_ID_NOTA_FISCAL_CCE");
    // The buttons depend on the current row, so the rule is applied again at each move.
    MainTable->afterScroll = [this](db::Query&) { aplicaRegraBotoes(); };

    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->addColumn("SEQUENCIAL_EVENTO", "Id Evento", 80);
    DBGrid1->addColumn("NUMERO_PROTOCOLO", "Protocolo", 120);
    DBGrid1->addColumn("DATA_REGISTRO_EVENTO", "Registrado em", 120);
    DBGrid1->addColumn("CRIACAO", "Criado em", 160);
    DBGrid1->addColumn("TEXTO_CORRECAO", "Texto Correção", 300);
    DBGrid1->addColumn("EMAIL", "Último Email", 160);
    DBGrid1->setReadOnly(true);
    // A letter not yet mailed to the recipient shows red.
    DBGrid1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        // The selected row keeps the grid's own colours, and a negative row number has no data to
        // look up.
        if (selected || linha < 0) return;
        const bool enviado = !g.rowText(linha, "EMAIL").trimmed().isEmpty();
        p->setPen(enviado ? Qt::black : Qt::red);
    };
    Grid = DBGrid1;
    Corpo->addWidget(DBGrid1, 1);

    Q_NFe = new db::Query;
    Q_NFe->setSql(kSqlNFe);
    registerDataSet(Q_NFe);
    // MAX over no rows is null, so NVL makes the first letter of an invoice number 1.
    Q_buscaEvento = new db::Query;
    Q_buscaEvento->setSql("/*PRG# 8994*/\nSELECT NVL(MAX(SEQUENCIAL_EVENTO), 0) + 1 PROXIMO\n"
                          "  FROM KORVA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
    Q_Parametros = new db::Query;
    Q_Parametros->setSql("/*PRG# 8994*/\nSELECT * FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // One row per address of type FA, with the company's mail settings repeated on each. The outer
    // join keeps the addresses when the company has no settings row, so an empty result means that
    // the recipient has no such address.
    Q_DadosEmail = new db::Query;
    Q_DadosEmail->setSql("/*PRG# 8994*/\nSELECT E.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,\n"
                         "       P.USUARIO_AUT_SMTP, P.SENHA_EMAIL\n"
                         "  FROM KORVA_VEN.ENTIDADE_EMAIL E\n"
                         "  LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                         " WHERE E.TIPO_MAIL = 'FA' AND E.ID_ENTIDADE = :ID_ENTIDADE\n"
                         " ORDER BY E.ID_ENTIDADE_EMAIL");
    Q_UsuarioPreferencias = new db::Query;
    // The employee is found by the user of the database session, compared without regard to case
    // or surrounding blanks.
    Q_UsuarioPreferencias->setSql(
        "/*PRG# 8994*/\nSELECT U.UTILIZA_IMPRESSAO_EDOC, U.IMPRESSORA\n"
        "  FROM KORVA.USUARIO_PREFERENCIAS U JOIN KORVA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = U.ID_ENTIDADE\n"
        " WHERE UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(USER))");
    for (db::Query* q : {Q_buscaEvento, Q_Parametros, Q_DadosEmail, Q_UsuarioPreferencias}) registerDataSet(q);

    // The entry window is a global that lives as long as this form: it must exist before exibirLog
    // or B_NovoClick can reach it, and the destructor deletes it.
    if (!F_CartaCorrecaoEletronicaDetalhe) F_CartaCorrecaoEletronicaDetalhe = new TF_CartaCorrecaoEletronicaDetalhe(nullptr);
}

TF_CartaCorrecaoEletronicaBase::~TF_CartaCorrecaoEletronicaBase() {
    runDestroy();
    // Unhooked before the queries are deleted, so that a late scroll of the list cannot call back
    // into a form that is being taken apart.
    MainTable->afterScroll = nullptr;
    delete F_CartaCorrecaoEletronicaDetalhe;
    // Cleared at once because exibirLog tests this pointer to know whether there is a log to write
    // to.
    F_CartaCorrecaoEletronicaDetalhe = nullptr;
    for (db::Query* q : {Q_NFe, Q_buscaEvento, Q_Parametros, Q_DadosEmail, Q_UsuarioPreferencias}) delete q;
}

// Highest event number sent for each invoice id, shared by every form of the process and held in
// memory only. It covers numbers that were sent but have no stored letter.
QMap<int, int>& TF_CartaCorrecaoEletronicaBase::sequenciasUsadas() {
    static QMap<int, int> m;
    return m;
}

// After this the numbering rests on the stored letters alone, until another sending is remembered.
void TF_CartaCorrecaoEletronicaBase::esqueceSequenciasUsadas() { sequenciasUsadas().clear(); }

void TF_CartaCorrecaoEletronicaBase::lembraSequenciaUsada(int idNotaFiscal, int sequencia) {
    // An invoice not yet in the map counts as 0, and the number never goes down: with 3
    // remembered, a later call with 2 leaves 3.
    sequenciasUsadas()[idNotaFiscal] = qMax(sequenciasUsadas().value(idNotaFiscal), sequencia);
}

// Takes the larger of the database's next number and the one after the last sent. With letters 1
// and 2 stored the query gives 3; if 3 was already sent and refused, the map holds 3 and the
// result is 4. With nothing remembered the map offers 1, which cannot exceed the query's answer.
qint16 TF_CartaCorrecaoEletronicaBase::proximoEvento() {
    Q_buscaEvento->close();
    Q_buscaEvento->paramByName("ID_NOTA_FISCAL").setAsInteger(idNotaFiscal_);
    Q_buscaEvento->open();
    const int armazenado = int(Q_buscaEvento->fieldByName("PROXIMO").asInteger());
    return qint16(qMax(armazenado, sequenciasUsadas().value(idNotaFiscal_) + 1));
}

// This and chaveNota read the current row of Q_NFe, so they are meaningful only after gerenciarCCE
// has opened it.
int TF_CartaCorrecaoEletronicaBase::empresa() const { return int(Q_NFe->fieldByName("CODIGO_EMPRESA").asInteger()); }
QString TF_CartaCorrecaoEletronicaBase::chaveNota() const { return Q_NFe->fieldByName("CHAVE_ACESSO").asString(); }

// Runs the whole dialogue for one invoice and returns when the window closes. The invoice must be
// opened first, since the status check, the captions and empresa() all read it.
void TF_CartaCorrecaoEletronicaBase::gerenciarCCE(int id_nota_fiscal, qint16& qtdeCCe) {
    idNotaFiscal_ = id_nota_fiscal;
    Q_NFe->close();
    Q_NFe->paramByName("ID_NOTA_FISCAL").setAsInteger(id_nota_fiscal);
    Q_NFe->open();
    if (Q_NFe->fieldByName("SITUACAO").asString() != "A") {
        ui::prompter().message(ui::MessageKind::Warning, "Atenção",
                               "Somente é possível gerar carta de correção eletrônica para NFe Autorizada!");
        // Leaves before the window is shown, with qtdeCCe still as the caller passed it.
        throw ui::Abort();
    }
    // Document type 1 is an outgoing invoice, whose other party is a customer; any other type is
    // labelled as an entry from a supplier.
    const bool saida = Q_NFe->fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
    lblCodigoEntidade->setCaption(saida ? "Código Cliente" : "Código Fornecedor");
    lblDataSaidaEntrada->setCaption(saida ? "Data Saída" : "Data Entrada");
    lblNota->setCaption(QString("%1 %2/%3  %4  %5").arg(Q_NFe->fieldByName("ESPECIE").asString(),
                                                         Q_NFe->fieldByName("SERIE").asString(),
                                                         Q_NFe->fieldByName("NUMERO_DOCUMENTO").asString(), chaveNota(),
                                                         Q_NFe->fieldByName("RAZAO_SOCIAL").asString()));
    MainTable->close();
    MainTable->paramByName("ID_NOTA_FISCAL").setAsInteger(id_nota_fiscal);
    idEvento = proximoEvento();
    showModal();
    // Counted in the database after the window closes, so it includes the letters added while it
    // was open and not only those of this session.
    qtdeCCe = qint16(db::defaultDatabase()
                         ->connection()
                         .scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :ID",
                                 {{"ID", id_nota_fiscal}})
                         .toInt());
}

void TF_CartaCorrecaoEletronicaBase::FormShow() {
    TF_EntryGrid5::FormShow();
    // The state outlives the window, so results of an earlier invoice are wiped before this one is
    // worked on.
    estado_.protocolo.clear();
    estado_.statusEmail = false;
    Q_UsuarioPreferencias->close();
    Q_UsuarioPreferencias->open();
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_Parametros->open();
    aplicaRegraBotoes();
}

void TF_CartaCorrecaoEletronicaBase::aplicaRegraBotoes() {
    // All three tests are needed: the list may be closed, may be empty, or may hold just the row
    // of an invoice without letters, whose letter id is null.
    const bool carta = MainTable->active() && !MainTable->isEmpty() && !MainTable->fieldByName("ID_NOTA_FISCAL_CCE").isNull();
    for (ui::SpeedButton* b : {B_Print, B_Pesquisa_Principal, B_Filtro}) b->setEnabled(carta);
    for (ui::MenuItem* m : {Imprime1, ReenviarEmail1, Preview1}) m->setEnabled(carta);
}

void TF_CartaCorrecaoEletronicaBase::B_NovoClick() {
    F_CartaCorrecaoEletronicaDetalhe->limparFormulario();
    // The entry window has no invoice of its own and must be told the company before it is shown.
    F_CartaCorrecaoEletronicaDetalhe->vEmpresa = empresa();
    F_CartaCorrecaoEletronicaDetalhe->showModal();
    // Reopening with the same parameter refreshes XML_CCE, which may have changed if a letter was
    // stored meanwhile.
    Q_NFe->close();
    Q_NFe->open();
    aplicaRegraBotoes();
}

void TF_CartaCorrecaoEletronicaBase::B_Pesquisa_PrincipalClick() {
    if (ui::prompter().message(ui::MessageKind::Confirmation, "Atenção",
                               "Deseja reenviar XML da Carta de Correção Eletrônica ?", ui::Buttons::YesNo) != ui::mrYes)
        return;
    try {
        EnviarXMLCCeDestinatario(true);
    } catch (const ui::Abort&) {
        // An Abort is passed on silently; other errors end in the message box below.
        throw;
    } catch (const std::exception& e) {
        ui::showMessage("Problemas ao reenviar e-mail!\r" + QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
}

void TF_CartaCorrecaoEletronicaBase::exibirLog(const QString& texto, const QColor& cor) {
    if (!F_CartaCorrecaoEletronicaDetalhe) return;
    F_CartaCorrecaoEletronicaDetalhe->exibirLog(texto, cor);
}

// Prepares the text for transmission: keeps letters, digits, blanks and the listed signs, and
// drops the rest. The cedilla becomes a plain c, while other accented letters stay. A carriage
// return turns into two blanks and the line feed disappears, so "peça\r\nnova" gives "peca  nova".
QString TF_CartaCorrecaoEletronicaBase::removeCaracteresEnter(const QString& texto) {
    static const QString sinais = QStringLiteral("<>!@#$%¨&*()_-+={}[]?;:,.|/*\"~^´");
    QString t = texto;
    t.replace(QChar(0xE7), 'c').replace(QChar(0xC7), 'C');
    QString r;
    for (const QChar c : t) {
        if (c.isLetterOrNumber() || c == ' ' || sinais.contains(c)) r += c;
        else if (c == '\r') r += "  ";
    }
    return r;
}

// Inserts under idEvento, which must have been set by proximoEvento beforehand. It neither commits
// nor rolls back: the caller's transaction decides whether the letter stays. The returned id lets
// the caller add the protocol and find the row again.
double TF_CartaCorrecaoEletronicaBase::insereCarta(const QString& texto, const QString& xml, const QVariant& protocolo) {
    const double id = ProximoSequencial("korva_nfe.sq_nota_fiscal_cce");
    db::defaultDatabase()->connection().execute(
        "BEGIN\n"
        "  INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO,\n"
        "         DATA_REGISTRO_EVENTO, XML, NUMERO_PROTOCOLO, DATA_CRIACAO, USUARIO_CRIACAO)\n"
        "  VALUES (:ID, :NOTA, :TEXTO, :SEQ, SYSDATE, :XML, :PROTOCOLO, SYSDATE, USER);\n"
        "END;",
        {{"ID", id}, {"NOTA", idNotaFiscal_}, {"TEXTO", texto}, {"SEQ", int(idEvento)}, {"XML", xml},
         {"PROTOCOLO", protocolo}});
    return id;
}

void TF_CartaCorrecaoEletronicaBase::reabreLista(double idCarta) {
    MainTable->close();
    MainTable->open();
    // Reopening loses the position, so the cursor is put back on the given letter; marcaEmail
    // relies on this to stamp the right row.
    MainTable->locate("ID_NOTA_FISCAL_CCE", idCarta);
    aplicaRegraBotoes();
}

void TF_CartaCorrecaoEletronicaBase::cartaRegistrada(double idCarta) {
    exibirLog("CCe enviada com sucesso!", Qt::darkGreen);
    // Must come before the mailing, which records its date on the current row of the list.
    reabreLista(idCarta);
    // The letter stays stored when the mailing fails: the entry window tells the user to mail again.
    try {
        EnviarXMLCCeDestinatario(false);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    F_CartaCorrecaoEletronicaDetalhe->habilitarControles(true);
}

// Wraps a sending so that a failure leaves the entry window usable and no success code behind.
// Abort is rethrown to stop the caller too; other errors are logged in red, shown, and end here.
void TF_CartaCorrecaoEletronicaBase::transmite(const std::function<void()>& envio) {
    auto* entrada = F_CartaCorrecaoEletronicaDetalhe;
    try {
        envio();
    } catch (const ui::Abort&) {
        estado_.cStat.clear();
        entrada->habilitarControles(true);
        throw;
    } catch (const std::exception& e) {
        // The authority's answer may have been a success, but a letter that was not stored was not sent.
        estado_.cStat.clear();
        entrada->habilitarControles(true);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
        ui::showMessage("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em vermelho no "
                        "campo \"Progresso da Operação\" !",
                        ui::MessageKind::Error);
    }
}

// Stamps the current letter with server time and database user. The id is read first because the
// list is reopened at the end: the EMAIL column is computed by the query, and only a fresh read
// turns the row from red to black.
void TF_CartaCorrecaoEletronicaBase::marcaEmail() {
    const double id = MainTable->fieldByName("ID_NOTA_FISCAL_CCE").asFloat();
    MainTable->edit();
    MainTable->fieldByName("DATA_ULTIMO_EMAIL").setAsDateTime(DataHoraServidor());
    MainTable->fieldByName("USUARIO_ULTIMO_EMAIL").setAsString(UsuarioBanco());
    MainTable->post();
    MainTable->applyUpdates();
    MainTable->commitUpdates();
    reabreLista(id);
}

// --- Through the document manager ---------------------------------------------------------------------------

TF_CartaCorrecaoEletronica::TF_CartaCorrecaoEletronica(QWidget* owner)
    : TF_CartaCorrecaoEletronicaBase(owner, "F_CartaCorrecaoEletronica", estadoCCeManager()),
      conexao_(std::make_unique<edoc::manager::ClienteManager>()) {
    F_CartaCorrecaoEletronica = this;
    // Called last, once the base's controls and queries, the connection and the global pointer are
    // all in place.
    finishCreate();
}

TF_CartaCorrecaoEletronica::~TF_CartaCorrecaoEletronica() {
    // Cleared only if it still points here, as a form created later may have taken the pointer
    // over.
    if (F_CartaCorrecaoEletronica == this) F_CartaCorrecaoEletronica = nullptr;
}

// Reads the company's settings again on every call, so a change in them takes effect at the next
// request. Needs the invoice open for empresa().
edoc::manager::ClienteManager& TF_CartaCorrecaoEletronica::setarParametrosCookie() {
    conexao_->configurar(edoc::manager::ClienteManager::lerParametros(empresa()));
    return *conexao_;
}

// Splits the manager's answer into the shared state. Type "C" is the status query, and any other
// value is read as the answer to a transmission. A refusal does not throw here: the caller must
// look at situacao.
void TF_CartaCorrecaoEletronica::validaRetorno(const QString& resposta, const QString& tipo) {
    edoc::manager::ClienteManager& c = *conexao_;
    if (tipo == "C") {
        if (resposta.contains("Nenhum registro encontrado")) {
            estado_.mensagem = "Nenhum registro encontrado.";
            estado_.situacao.clear();
            return;
        }
        // The positions follow the column list asked for in enviarCCE: motivo is the third and
        // situacao the fourth. Changing that list means changing these numbers.
        estado_.mensagem = c.campo(resposta, 3);
        exibirLog(estado_.mensagem);
        estado_.mensagem.clear();
        estado_.situacao = c.campo(resposta, 4);
        return;
    }
    estado_.situacao = c.campo(resposta, 1);
    const QStringList partes = c.campos(resposta);
    if (estado_.situacao == "AUTORIZADA") {
        estado_.protocolo = c.campo(resposta, 2);
        estado_.aposProtocolo = c.campo(resposta, 3);
        exibirLog(estado_.aposProtocolo);
        // Fields count from 1 in campo but from 0 in the list, so mid(3) starts at the fourth
        // field, just after the one logged above.
        exibirLog(partes.mid(3).join(c.delimitador()));
        estado_.cStat = "135";
    } else {
        // On a refusal situacao is overwritten with the third field, which also becomes cStat, and
        // the message is everything from the fourth field on. The delimiter is put back because
        // the message itself may contain it.
        estado_.situacao = c.campo(resposta, 3);
        estado_.mensagem = partes.mid(3).join(c.delimitador());
        exibirLog(estado_.mensagem, Qt::red);
        estado_.cStat = estado_.situacao;
    }
}

void TF_CartaCorrecaoEletronica::enviarCCE(QObject*) {
    transmite([this] {
        auto* entrada = F_CartaCorrecaoEletronicaDetalhe;
        // Taken again at each sending, because the window stays open and an earlier attempt may
        // have used up the number.
        idEvento = proximoEvento();
        estado_.cStat.clear();
        estado_.mensagem.clear();
        entrada->habilitarControles(false);
        entrada->logProgresso->clearLog();
        exibirLog("Configurando transmissão");
        exibirLog("Consultando situação da NFe...");
        edoc::manager::ClienteManager& c = setarParametrosCookie();
        const QString consulta = c.get(
            "nfe/consulta", "limite=1&Campos=nprotenvio,chave,motivo,situacao,envemail,email,"
            "dtCancelamento,dtAutorizacao&Filtro=chave=" +
            codificarURL(chaveNota()));
        c.validaException(consulta);
        validaRetorno(consulta, "C");
        // Nothing is transmitted unless the manager itself reports the invoice as authorised; the
        // status held in the local database is not enough.
        if (estado_.situacao != "AUTORIZADA") throw std::runtime_error(estado_.mensagem.toStdString());

        // Only the transmitted text is cleaned; the insert further down stores what the user
        // typed, line breaks included.
        const QString correcao = removeCaracteresEnter(entrada->cxMemoTextoCorrecao->lines().join("\r\n")).trimmed();
        const QStringList linhas = {
            "DOCUMENTO=CCE",
            "chavenota=" + chaveNota(),
            "dhEvento=" + DataHoraServidor().toString("yyyy-MM-dd'T'HH:mm:ss"),
            "orgao=" + Q_NFe->fieldByName("CODIGO_ORGAO_SEFAZ").asString(),
            "SeqEvento=" + QString::number(idEvento),
            "correcao=" + correcao,
            "lote=0",
            "fuso=" + Q_NFe->fieldByName("FUSO_HORARIO").asString(),
        };
        net::FieldList campos;
        // Splits at the first equals sign only, so a correction that contains one stays whole:
        // "correcao=a=b" gives the name "correcao" and the value "a=b".
        for (const QString& l : linhas) campos << qMakePair(l.section('=', 0, 0), l.section('=', 1));
        // The form's body encodes every value: the text goes in as it is.
        campos << qMakePair(QString("arquivo"), linhas.join("\r\n"));
        QString envio;
        try {
            envio = c.postFormulario("nfe/envia", campos);
            c.validaException(envio);
            validaRetorno(envio, "T");
        } catch (const std::exception& e) {
            ui::showMessage("Problemas ao enviar CCe!\r" + QString::fromUtf8(e.what()), ui::MessageKind::Error);
            entrada->habilitarControles(true);
            // The error has been shown already, so this returns instead of throwing and transmite
            // adds no second message. No row is inserted.
            return;
        }
        // The authority has seen this number now, stored or not.
        lembraSequenciaUsada(idNotaFiscal_, idEvento);

        db::Database& base = *db::defaultDatabase();
        base.startTransaction();
        double id = 0;
        try {
            id = insereCarta(entrada->cxMemoTextoCorrecao->lines().join("\r\n"), QString(), QVariant());
            if (estado_.situacao != "AUTORIZADA") {
                // Undoes the insert: a refused letter leaves no row, only its remembered number.
                base.rollback();
                throw std::runtime_error(("    > " + estado_.situacao + "\r\n    > " + estado_.mensagem +
                                          "\r\r" + "Falha no envio, CCe não registrada.")
                                             .toStdString());
            }
            // By now the event is registered, so failing to save the protocol must not lose the
            // letter: the error is logged and the row is committed without its number.
            try {
                base.connection().execute(
                    "UPDATE KORVA_NFE.NOTA_FISCAL_CCE SET NUMERO_PROTOCOLO = :P WHERE ID_NOTA_FISCAL_CCE = :ID",
                    {{"P", estado_.protocolo}, {"ID", id}});
            } catch (const std::exception& e) {
                exibirLog("Evento registrado porém houve erro ao recuperar número do protocolo! Erro " +
                              QString::fromUtf8(e.what()),
                          Qt::red);
            }
            base.commit();
        } catch (...) {
            // The refusal branch above has already rolled back, hence the test before doing it
            // again.
            if (base.inTransaction()) base.rollback();
            throw;
        }
        exibirLog(envio);
        // Comes after the commit, so trouble with the list or the mail can no longer undo the
        // letter.
        cartaRegistrada(id);
    });
}

// Asks the manager to mail the letter to each address of the recipient, one request per address.
// An error stops the loop, and the mailing is then not recorded, even if earlier addresses were
// served.
void TF_CartaCorrecaoEletronica::EnviarXMLCCeDestinatario(bool reenviandoEmail) {
    estado_.statusEmail = false;
    exibirLog("Carregando dados de email do Destinatário...");
    Q_DadosEmail->close();
    Q_DadosEmail->paramByName("CODIGO_EMPRESA").setAsInteger(empresa());
    Q_DadosEmail->paramByName("ID_ENTIDADE").setValue(Q_NFe->fieldByName("CODIGO_ENTIDADE").value());
    Q_DadosEmail->open();
    const QString semEmail = "Não Existe Emails Cadastrados para o Destinatário.";
    if (Q_DadosEmail->isEmpty()) {
        // The resend button reports this as an error; right after a transmission it is just a red
        // line in the log, as the letter itself has succeeded.
        if (reenviandoEmail) throw std::runtime_error(semEmail.toStdString());
        exibirLog(semEmail, Qt::red);
        return;
    }
    exibirLog("Enviando XML para destinatarios...");
    QString ultimo;
    for (Q_DadosEmail->first(); !Q_DadosEmail->eof(); Q_DadosEmail->next()) {
        ultimo = Q_DadosEmail->fieldByName("EMAIL").asString();
        edoc::manager::ClienteManager& c = setarParametrosCookie();
        exibirLog("Configurando envio de email...");
        exibirLog("Carregando parâmetros...");
        const QStringList linhas = {
            "DOCUMENTO=" + codificarURL("CCE"),
            "EmailDestinatario=" + codificarURL(ultimo),
            "ChaveNota=" + codificarURL(chaveNota()),
            "EmailCCo=",
            "EmailCC=",
            "Assunto=" + codificarURL("Envio de Nota Fiscal Eletrônica"),
            "Texto=" + codificarURL("Segue em anexo o XML da Carta de Correção Eletrônica"),
            "AnexaPDF=" + codificarURL("1"),
        };
        exibirLog("Enviando email...");
        // The text is encoded twice: each value on its own, then the joined lines with their
        // equals signs and breaks. This differs from enviarCCE, where the form's body does the
        // encoding.
        c.validaException(c.postTexto("nfe/email", codificarURL(linhas.join("\r\n"))));
    }
    if (reenviandoEmail)
        ui::showMessage("XML da Carta de Correção Eletrônica enviado com sucesso para o Destinatário da NFe!\rEnviada "
                        "para: " + ultimo,
                        ui::MessageKind::Information);
    else
        exibirLog("    > XML enviado para " + ultimo);
    estado_.statusEmail = true;
    // Reached only when every address went through; it dates the letter the list stands on.
    marcaEmail();
}

void TF_CartaCorrecaoEletronica::B_FiltroClick() {
    edoc::manager::ClienteManager& c = setarParametrosCookie();
    const QString endereco =
        c.get("nfe/imprime", "DOCUMENTO=CCE&ChaveNota=" + codificarURL(chaveNota()) + "&url=1&ModoImpressao=PDF");
    // The answer should be the address of the PDF, so an error reply has to be caught here before
    // it is used for the download.
    c.validaException(endereco);
    // Named by the digits of the access key, so each preview of the same invoice uses the same
    // temporary file.
    const QString arquivo = QDir(diretorioTemporario()).filePath(SomenteNumeros(chaveNota()) + ".pdf");
    c.baixarPdf(endereco, arquivo);
    if (QFile::exists(arquivo)) AbreArquivo(arquivo);
}

void TF_CartaCorrecaoEletronica::B_PrintClick() {
    auto* tela = new TF_CartaCorrecaoEletronicaImpressao(nullptr);
    // Deletes the print window on every way out, including an exception from showModal.
    struct Libera {
        TF_CartaCorrecaoEletronicaImpressao* t;
        ~Libera() { delete t; }
    } libera{tela};
    tela->vEmpresa = empresa();
    tela->showModal();
}
