// Entries of the component console besides the note, the load and the CT-e: a cattle purchase order's notes
// (with the order's slaughter-reckoning and ICMS-guide flags the cancellation reads), the service notes the
// caller listed, and the user's printer (the list of the machine's printers, kept in eDOC.ini and in the
// user's preferences).
#include <QDir>
#include <QLayout>
#include <QVBoxLayout>
#include <tuple>
#include <QSettings>

#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// Shared by gerenciarOrdemCompra and gerenciarNFSe: when the list opens empty, each shows it as a
// warning and returns before any tab or window appears.
const char* const kSemDocumentoProprio = "Nenhum documento eletrônico (Próprio) a ser gerenciado";

// Runs a one-value SELECT on the default connection with named binds. Callers convert the QVariant
// themselves, so a NULL column reaches them as an empty string through toString or as 0 through
// toInt.
QVariant escalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p) {
    return db::defaultDatabase()->connection().scalar(sql, p);
}

}  // namespace

// Needs the tab sheets and GroupBoxEdoc already built, since it parents controls on them. The two
// lists are only defined here; gerenciarOrdemCompra and gerenciarNFSe bind the parameter and open
// them. In the order's list a 'D' note of an open settlement is left out, while an 'A' note of the
// same settlement is listed. DISTINCT folds together a note reached through more than one branch
// of the union.
void TF_eDoc_Nativo::criarEntradas() {
    // The order's notes: each settlement's own notes (kinds 'F' and 'P'), its return notes, the notes it
    // cancelled, the complements of its notes and the notes it reversed; only of closed settlements, or
    // already authorised, cancelled or denied. Incoming notes ('E') are the NF-e of their entry, outgoing
    // ones ('S') the NF-e of their outgoing note.
    Q_OrdemCompra = novaLista(
        "SELECT DISTINCT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, L.TIPO, N.ID_NOTA_FISCAL,\n"
        "       NVL(M.CODIGO, MC.CODIGO) MODELO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.SITUACAO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.CATEGORIA,\n"
        "       N.ID_ENTIDADE_DEST, N.NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.VALOR_TOTAL,\n"
        "       N.USUARIO_CRIACAO, N.DATA_CRIACAO, N.CHAVE_ACESSO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO\n"
        "  FROM (SELECT 'E' TIPO, A.ENCERRADO, AN.SEQUENCIAL_NOTA_ENTRADA ENTRADA, NULL SAIDA\n"
        "          FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_NOTA_FISCAL AN\n"
        "         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND AN.ID_ACERTO = A.ID_ACERTO\n"
        "           AND AN.TIPO_NOTA IN ('F', 'P')\n"
        "        UNION ALL\n"
        "        SELECT 'S', A.ENCERRADO, NULL, A.SEQ_NOTA_SAIDA_DEVOLUCAO FROM KORVA_PEC.ACERTO A\n"
        "         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "        UNION ALL\n"
        "        SELECT 'E', A.ENCERRADO, A.SEQ_NOTA_ENTRADA_DEVOLUCAO, NULL FROM KORVA_PEC.ACERTO A\n"
        "         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "        UNION ALL\n"
        "        SELECT CASE WHEN X.SEQUENCIAL_NOTA_SAIDA IS NULL THEN 'E' ELSE 'S' END, A.ENCERRADO,\n"
        "               X.SEQUENCIAL_NOTA_ENTRADA, X.SEQUENCIAL_NOTA_SAIDA\n"
        "          FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_NOTA_CANCELADA X\n"
        "         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND X.ID_ACERTO = A.ID_ACERTO\n"
        "        UNION ALL\n"
        "        SELECT 'E', A.ENCERRADO, NC.SEQUENCIAL_NOTA_ENTRADA, NULL\n"
        "          FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_MAT.NOTA_ENTRADA NE,\n"
        "               KORVA_MAT.NOTA_ENTRADA NC\n"
        "         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND AN.ID_ACERTO = A.ID_ACERTO\n"
        "           AND AN.TIPO_NOTA IN ('F', 'P') AND NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA\n"
        "           AND NC.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA AND NC.SERIE_COMPLEMENTO = NE.SERIE\n"
        "           AND NC.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR AND NC.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
        "        UNION ALL\n"
        "        SELECT CASE WHEN X.SEQUENCIAL_NOTA_SAIDA IS NULL THEN 'E' ELSE 'S' END, A.ENCERRADO,\n"
        "               X.SEQUENCIAL_NOTA_ENTRADA, X.SEQUENCIAL_NOTA_SAIDA\n"
        "          FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_NOTAS_ESTORNADAS X\n"
        "         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND X.ID_ACERTO = A.ID_ACERTO) L\n"
        "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = L.SAIDA\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL N\n"
        "    ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL OR (N.ORIGEM = 'FE' AND N.SEQUENCIAL_NOTA = L.ENTRADA)\n"
        "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = L.ENTRADA\n"
        "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.CATEGORIA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CE.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE NVL(L.ENCERRADO, 0) = 1 OR N.SITUACAO IN ('A', 'C', 'G')\n"
        " ORDER BY L.TIPO, N.ID_NOTA_FISCAL");
    // Set in afterOpen because the result's fields exist only once the query is open; this way the
    // format is applied again at each reopen.
    Q_OrdemCompra->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("VALOR_TOTAL")) f->setDisplayFormat("#,0.00");
    };
    // The outgoing service notes listed under the caller's key.
    Q_NFSe = novaLista(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO,\n"
        "       N.SERIE, N.SITUACAO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       N.FORMA_EMISSAO, N.CHAVE_ACESSO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.DATA_EMISSAO, N.VALOR_TOTAL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE)\n"
        " ORDER BY N.SERIE, N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");

    // The purchase order's notes in a grid the user ticks, as the load's.
    DS_Ordemcompra = new db::DataSource(Q_OrdemCompra);
    DBTVOrdemCompra = new ui::GridView(TabSheetOrdemCompra, "DBTVOrdemCompra");
    DBTVOrdemCompra->setDataSource(DS_Ordemcompra);
    // SEL is the tick itself. The query returns 1 for situations 'P' and 'D', so those notes start
    // ticked and the others start clear; setEditing below lets the user change that.
    DBTVOrdemCompra->setCheckColumn(DBTVOrdemCompra->addColumn("SEL", "Sel", 30));
    // The fields named here must be columns of Q_OrdemCompra. ID_NOTA_FISCAL has to stay in the
    // list although the user does not see it: gerenciarOrdemCompra looks its column up by field
    // name to hide it.
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"MODELO", "Modelo", 50}, {"ESPECIE", "Espécie", 55}, {"SERIE", "Série", 45},
             {"NUMERO_DOCUMENTO", "Documento", 75}, {"SITUACAO_NOTA", "Situação", 110}, {"MODO", "Modo", 80},
             {"CATEGORIA", "Categoria", 70}, {"NOME_DEST", "Destinatário", 180}, {"DATA_EMISSAO", "Data Emissão", 85},
             {"VALOR_TOTAL", "Valor", 90}, {"USUARIO_CRIACAO", "Criado por", 85}, {"ID_NOTA_FISCAL", "ID", 60},
             {"CHAVE_ACESSO", "Chave de Acesso", 300}})
        DBTVOrdemCompra->addColumn(campo, titulo, largura);
    DBTVOrdemCompra->setEditing(true);
    // A Qt widget holds one layout and refuses a second, so an existing one is reused and a new
    // one is made only when the tab has none. The same test guards the other tabs below.
    auto* ordem = TabSheetOrdemCompra->layout() ? TabSheetOrdemCompra->layout() : new QVBoxLayout(TabSheetOrdemCompra);
    ordem->addWidget(DBTVOrdemCompra);
    // Builds an "Observações" button at the end of a tab's layout. The click handler is captured
    // by value because it is called long after this function, and its parameters, are gone.
    const auto botao = [](ui::TabSheet* aba, const char* nome, std::function<void()> clique) {
        auto* b = new ui::SpeedButton(aba, nome, "Observações");
        b->onClick = [clique](QObject*) { clique(); };
        if (!aba->layout()) new QVBoxLayout(aba);
        aba->layout()->addWidget(b);
        return b;
    };
    // The order and load tabs share the notes handler; the trip tab has its own, because CT-e are
    // selected and checked by different rules.
    btnObservacoesCompraGado = botao(TabSheetOrdemCompra, "btnObservacoesCompraGado", [this] { btnObservacoesNotasClick(); });
    btnObservacoesRomaneio = botao(TabSheetRomaneio, "btnObservacoesRomaneio", [this] { btnObservacoesNotasClick(); });
    btnObservacoesViagem = botao(TabSheetViagem, "btnObservacoesViagem", [this] { btnObservacoesCTeClick(); });
    // Adding a driver is kept off: the manifest tab hides the button whenever it opens or shows.
    btnInserirCondutor = new ui::SpeedButton(TabSheetMDFe, "btnInserirCondutor", "Inserir Condutor");
    // The handler is wired even though the button starts hidden, so showing the button is all it
    // takes to make it work.
    btnInserirCondutor->onClick = [this](QObject*) { btnInserirCondutorClick(); };
    btnInserirCondutor->setVisible(false);
    if (!TabSheetMDFe->layout()) new QVBoxLayout(TabSheetMDFe);
    TabSheetMDFe->layout()->addWidget(btnInserirCondutor);

    cmbImpressoras = new ui::ComboBox(GroupBoxEdoc, "cmbImpressoras");
    if (GroupBoxEdoc->layout()) GroupBoxEdoc->layout()->addWidget(cmbImpressoras);
    // The member impressora must already hold the current printer name here, because the fill
    // selects the entry that matches it.
    carregarImpressoras(report::availablePrinters());
    cmbImpressoras->onCloseUp = [this](QObject*) { cmbImpressorasCloseUp(); };
}

// Refills the combo and selects the current printer. Names are added in list order, so a position
// in the list is also the position in the combo: with "A" and "B" installed and impressora "B",
// index 1 is selected and the blank entry sits at 2. A name that is not in the list gives -1.
void TF_eDoc_Nativo::carregarImpressoras(const QStringList& impressoras) {
    cmbImpressoras->clear();
    for (const QString& nome : impressoras) cmbImpressoras->addItem(nome);
    // The blank entry lets the user go back to having no printer of their own;
    // gravarPreferenciaImpressora stores it as flag 0 and a NULL name. It goes last so that it
    // does not shift the indexes used below.
    if (!impressoras.isEmpty()) cmbImpressoras->addItem(QString());
    cmbImpressoras->setItemIndex(impressoras.indexOf(impressora));
}

// The member changes first, so the next print from this console, such as imprimirCTe, already uses
// the new printer; the ini file and the database row then keep the choice for later.
void TF_eDoc_Nativo::cmbImpressorasCloseUp() {
    impressora = cmbImpressoras->text();
    // In the ini format this key is the entry Printer of section [NFe]. The QSettings is a
    // temporary, so its destructor writes the file at the end of this statement.
    QSettings(QDir(diretorioTemporario()).filePath("eDOC.ini"), QSettings::IniFormat).setValue("NFe/Printer", impressora);
    // The user's preference follows: the e-document printer of the NF-e text.
    gravarPreferenciaImpressora(impressora);
}

// The user's preferences row (the employee's entity of the database user; 0 when there is none): insert
// or update, committed at once.
namespace {

// The user's entity (0 for a user without an employee row), the key of the user's preferences.
QVariant entidadeDoUsuario() {
    // Both sides are compared in upper case and the name is trimmed, so a database user " maria "
    // finds the employee whose USERNAME is "Maria". With no employee found the key is 0, so such
    // users share one preferences row.
    return Nvl(BuscaValor("KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "UPPER(USERNAME)", "", UsuarioBanco().trimmed().toUpper()),
               0);
}

}  // namespace

// Returns an empty string when there is no preference. MAX makes the query give one row even when
// the user has none, and the CASE has no ELSE, so a printer stored with flag 0 also comes back as
// NULL.
QString TF_eDoc_Nativo::impressoraPreferida() {
    return escalar("SELECT MAX(CASE WHEN UTILIZA_IMPRESSAO_EDOC = 1 THEN TRIM(IMPRESSORA) END) "
                   "FROM KORVA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :E",
                   {{"E", entidadeDoUsuario()}})
        .toString();
}

// Saves the pair that impressoraPreferida reads. A name "LASER1" is stored as flag 1 with that
// name; an empty name as flag 0 with NULL, which reads back as no preference.
void TF_eDoc_Nativo::gravarPreferenciaImpressora(const QString& nome) {
    const QVariant entidade = entidadeDoUsuario();
    db::Database& base = *db::defaultDatabase();
    // The count picks between UPDATE and INSERT, so a user's first choice creates the row and
    // later ones change it.
    const bool existe =
        escalar("SELECT COUNT(*) FROM KORVA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :E", {{"E", entidade}}).toInt() > 0;
    base.startTransaction();
    try {
        // One set of binds serves both statements. They are matched by name, since the UPDATE uses
        // them in the order U, I, E and the INSERT in the order E, U, I; a renamed placeholder
        // must change in both texts.
        base.connection().execute(
            existe ? "UPDATE KORVA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :U, IMPRESSORA = :I WHERE ID_ENTIDADE = :E"
                   : "INSERT INTO KORVA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
                     "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) VALUES (KORVA.SQ_USUARIO_PREFERENCIAS.NEXTVAL, :E, :U, :I)",
            {{"E", entidade}, {"U", nome.isEmpty() ? 0 : 1}, {"I", nome.isEmpty() ? QVariant() : QVariant(nome)}});
        base.commit();
    } catch (...) {
        // The transaction may already be over when the error arrives, hence the test before the
        // rollback. The error is then passed on to the caller.
        if (base.inTransaction()) base.rollback();
        throw;
    }
}

// Opens the console on one purchase order. The order of steps matters: the list supplies the
// company, the company sets up the emission modes, and both flags are computed before showModal,
// because the user works with the notes, cancellations included, while that call is running.
void TF_eDoc_Nativo::gerenciarOrdemCompra(int id_ordem_compra) {
    ordemCompra_ = id_ordem_compra;
    V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
    // The destructor clears both flags on every way out: the empty-list return, an exception, or
    // the window closing. Otherwise one order's answers would still be set when the console is
    // next opened for something else.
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
    // The company is that of the first row, and the contingency permission, emission mode and ICMS
    // guide check that follow all use it for the whole list.
    empresa_ = int(Q_OrdemCompra->fieldByName("CODIGO_EMPRESA").asInteger());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresa_);
    prepararModoNFe(empresa_);
    V_ValidaSigSifApuracaoFechamentoAbate = apuracaoAbateFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = verificarGuiaRecolhimentoICMS(id_ordem_compra, empresa_);
    mostraAba(TabSheetOrdemCompra);
    // The notes are told apart by number and key; their ids stay off the grid.
    DBTVOrdemCompra->setColumnVisible(DBTVOrdemCompra->columnOfField("ID_NOTA_FISCAL"), false);
    // Neither the load's nor the CT-e's buttons: the order's notes are its settlements'.
    for (QWidget* w : std::initializer_list<QWidget*>{btnExportaRomaneioExcel, btnComprovante, btnDesfazer,
                                                      btnAverbarSeguro, btnTermoCompromisso})
        w->setVisible(false);
    showModal();
    carregarModosNFe();
}

// Despite its name, the argument is a key of KORVA.CLAUSULA_IN, not a note id. The caller must
// have stored the note ids under it first: with rows (40, 7) and (40, 9), calling this with 40
// lists notes 7 and 9.
void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal) {
    Q_NFSe->close();
    Q_NFSe->paramByName("CHAVE").setAsInteger(id_nota_fiscal);
    Q_NFSe->open();
    if (Q_NFSe->isEmpty()) {
        ui::showMessage(kSemDocumentoProprio, ui::MessageKind::Warning, caption());
        return;
    }
    empresa_ = int(Q_NFSe->fieldByName("CODIGO_EMPRESA").asInteger());
    // The reasons are read for the company of the first note. A company without a parameters row,
    // or with a NULL there, passes on an empty text.
    carregarMotivosContingencia(
        escalar("SELECT EDOC_MOTIVOS_CONTINGENCIA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa_}})
            .toString());
    VerificaVencimentoCertificado("nfse");
    mostraAba(TabSheetNFSe);
    btnExportaRomaneioExcel->setVisible(false);
    btnComprovante->setVisible(false);
    // cancelarFacade returns at once on the service notes tab, so the button would have no effect
    // here.
    btnCancela->setVisible(false);
    atualizarStatusNFSe();
    mostrarPainelImpressao(utilizaNFe(empresa_));
    showModal();
    // Service notes have no contingency: only "Normal" stays in the mode list.
    comboModo->clear();
    comboModo->addItem("Normal");
    comboModo->setItemIndex(0);
}

// Notes' remarks: none selected, or one outside typing while none is cancelled, refuses.
void TF_eDoc_Nativo::verificaSelecaoObservacoes(db::Query& Q_Notas) {
    // Each comparison adds 0 or 1. A single 'A' note counts 1 outside typing and 0 cancelled, and
    // is refused; a single 'C' note counts 1 and 1, and passes; a single 'D' note counts 0 and 0,
    // and passes.
    int notas = 0, foraDeDigitacao = 0, canceladas = 0;
    for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next()) {
        const QString situacao = Q_Notas.fieldByName("SITUACAO").asString();
        ++notas;
        foraDeDigitacao += situacao != "D";
        canceladas += situacao == "C";
    }
    // The loop leaves the cursor past the last row; going back to the first leaves the selection
    // usable for the code that reads it next.
    Q_Notas.first();
    QString aviso;
    if (notas == 0)
        aviso = "Selecione uma nota para prosseguir!";
    else if (foraDeDigitacao > 0 && canceladas == 0)
        aviso = "Somente é permitido alterar observações de notas fiscais em digitaçao!";
    if (aviso.isEmpty()) return;
    ui::showMessage(aviso, ui::MessageKind::Warning, caption());
    // The user has already been told why; the exception is there to stop the caller, so
    // btnObservacoesNotasClick does not go on to observacoes.
    throw ui::Abort();
}

void TF_eDoc_Nativo::btnObservacoesNotasClick() {
    verificaSelecaoObservacoes(*selecionarNFe());
    observacoes();
}

// The trip's CT-e remarks: only CT-e in typing, at least one.
void TF_eDoc_Nativo::btnObservacoesCTeClick() {
    db::Query* selecao = selecionarCTe();
    QString aviso;
    if (selecao->isEmpty()) aviso = "Selecione um conhecimento para prosseguir!";
    // Stops at the first CT-e that is not in 'D', since the filled message ends the loop. Unlike
    // the notes' check, a cancelled CT-e is refused here too.
    for (selecao->first(); !selecao->eof() && aviso.isEmpty(); selecao->next())
        if (selecao->fieldByName("SITUACAO").asString() != "D")
            aviso = "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!";
    selecao->first();
    if (!aviso.isEmpty()) {
        ui::showMessage(aviso, ui::MessageKind::Warning, caption());
        throw ui::Abort();
    }
    btnObservacoesViagemClick();
}

// Lists only employees whose function is the driver function set in CONFIG_KORVA. MAX keeps the
// subquery to one value; when none is configured it is NULL, the comparison matches nobody and the
// list is empty. An employee without an entity row is dropped by the join.
QVariant TF_eDoc_Nativo::pesquisarCondutor() {
    TF_PesquisaGlobal5 pesquisa(this);
    return pesquisa.Open("SELECT F.ID_FUNCIONARIO \"Código\", E.CPF_CNPJ \"CPF\", F.NOME \"Nome\"\n"
                         "  FROM KORVA_RH.FUNCIONARIO F JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                         " WHERE F.CODIGO_FUNCAO = (SELECT MAX(CODIGO_FUNCAO_MOTORISTA) FROM KORVA.CONFIG_KORVA)\n"
                         " ORDER BY F.ID_FUNCIONARIO",
                         1, 3, 3, pgWordSearch);
}

void TF_eDoc_Nativo::btnInserirCondutorClick() {
    const QVariant codigo = pesquisarCondutor();
    // A null or empty code means no driver was picked, so the manifest is left as it was.
    if (codigo.isNull() || codigo.toString().isEmpty()) return;
    inserirCondutorMDFe(codigo);
}
