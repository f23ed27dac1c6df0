/*
 * Builds the window in which a notification is composed and turns its contents into database rows.
 * gerenciarNotificacoes prepares it for one process and loads an in-memory recipient grid from the
 * caller's entities; the user then edits ticks, addresses, texts and attachments. Sending depends
 * on a fixed order: settle the open grid edit, require a ticked row, build one message per ticked
 * row, validate the list, record new addresses, then write the messages. The process id, the
 * attachment list and the caller's entities are shared state read along that path, so
 * gerenciarNotificacoes has to run before a send from the window. notificar takes its list as a
 * parameter and can also be called directly with messages built elsewhere.
 */
#include "framework/notify.h"

#include "framework/pesquisa_global2.h"

#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// The default database must be set before anything here asks for it, because the pointer is
// dereferenced directly.
db::Database& banco() { return *db::defaultDatabase(); }

// Adapts a handler without arguments to onClick, which also passes the sender. The handler is
// moved into the closure stored in the button, so whatever it captures (here the window itself)
// must live as long as the button can be clicked.
ui::SpeedButton* botao(QWidget* parent, QLayout* layout, const QString& name, const QString& caption,
                       const QString& hint, std::function<void()> handler) {
    auto* b = new ui::SpeedButton(parent, name, caption, hint);
    b->onClick = [handler = std::move(handler)](QObject*) { handler(); };
    layout->addWidget(b);
    return b;
}

void aviso(const QString& texto) { ui::showMessage(texto, ui::MessageKind::Warning); }

// The lookup dialog takes SQL text only: the values it filters on go in as number literals, which cannot
// change the statement.
QString literalNumero(const QVariant& valor, bool& ok) {
    // A process id of 1.0 gives "1", while text such as "12a" or an unset value clears ok. Callers
    // must test ok before using the result, since the empty string would leave a hole in the SQL
    // they concatenate.
    const qlonglong n = valor.toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

// The lookup window is created on first use without an owner and kept in a global, so it is shared
// between notification windows and does not go away with one of them.
TF_PesquisaGlobal2& janelaPesquisa() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return *F_PesquisaGlobal2;
}


}  // namespace

// ---- Tags and entities ----------------------------------------------------------------------------

bool TEntidade::adicionarTag(std::shared_ptr<TTag> tag) {
    // The tag is shared, not copied: when notificar later fills in the value of <LISTA_ANEXO>, it
    // changes this same object. Nothing checks for a placeholder that is already in the list.
    ListaTags << std::move(tag);
    return true;
}

bool TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor) {
    auto tag = std::make_shared<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    return adicionarTag(tag);
}

// ---- The window -----------------------------------------------------------------------------------

std::function<bool(const QString&)> TF_Notify::abrirDocumento = [](const QString& path) {
    // fromLocalFile is needed because a plain path is not a URL: a '#' or '%' in a file name would
    // otherwise be read as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};

// Creates the controls and configures both queries without opening them; gerenciarNotificacoes
// does that once the process is known. dsDestinatario is given the address of qryDestinatario,
// which the class declares first and which is therefore already constructed.
TF_Notify::TF_Notify(QWidget* owner) : TF_Single_Form5(owner, "F_Notify"), dsDestinatario(&qryDestinatario) {
    setCaption("Notificação");
    auto* raiz = corpo;

    btnEnviar = ToolBar1->adicionaBotao("btnEnviar", "&Enviar", "Enviar Notificação");
    btnEnviar->onClick = [this](QObject*) { btnEnviarClick(); };

    pnlRemetente = new ui::Panel(this, "pnlRemetente");
    auto* lr = new QHBoxLayout(pnlRemetente);
    lblRemetente = new ui::Label(pnlRemetente, "lblRemetente", "Remetente");
    cmbRemetente = new ui::ComboBox(pnlRemetente, "cmbRemetente");
    lr->addWidget(lblRemetente);
    lr->addWidget(cmbRemetente, 1);
    raiz->addWidget(pnlRemetente);

    pnlDados = new ui::Panel(this, "pnlDados");
    auto* ld = new QVBoxLayout(pnlDados);
    auto* la = new QHBoxLayout;
    la->addWidget(new ui::Label(pnlDados, "lblAssunto", "Assunto"));
    edtAssunto = new ui::Edit(pnlDados, "edtAssunto");
    la->addWidget(edtAssunto, 1);
    btnLocalizarAssunto = botao(pnlDados, la, "btnLocalizarAssunto", "...", "Selecionar o Assunto",
                                [this] { btnLocalizarAssuntoClick(); });
    ld->addLayout(la);
    ld->addWidget(new ui::Label(pnlDados, "lblMensagem", "Mensagem"));
    meMensagens = new ui::Memo(pnlDados, "meMensagens");
    ld->addWidget(meMensagens);
    grpDestinatarios = new ui::GroupBox(pnlDados, "grpDestinatarios", "Destinatários");
    auto* lg = new QHBoxLayout(grpDestinatarios);
    grdDestinatario = new ui::GridView(grpDestinatarios, "grdDestinatario");
    lg->addWidget(grdDestinatario, 1);
    auto* lb = new QVBoxLayout;
    btnEmailDestinatario = botao(grpDestinatarios, lb, "btnEmailDestinatario", "@", "",
                                 [this] { btnEmailDestinatarioClick(); });
    // No pictures: the captions say what the buttons do.
    b_SelecionarTodos = botao(grpDestinatarios, lb, "b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos",
                              [this] { b_SelecionarTodosClick(); });
    b_DesmarcarTodos = botao(grpDestinatarios, lb, "b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos",
                             [this] { b_DesmarcarTodosClick(); });
    b_InverterSelecao = botao(grpDestinatarios, lb, "b_InverterSelecao", "Inverter Seleção", "Inverter Seleção",
                              [this] { b_InverterSelecaoClick(); });
    lb->addStretch();
    lg->addLayout(lb);
    ld->addWidget(grpDestinatarios, 1);
    raiz->addWidget(pnlDados, 1);

    pnlAnexo = new ui::Panel(this, "pnlAnexo");
    auto* lx = new QVBoxLayout(pnlAnexo);
    lx->addWidget(new ui::Label(pnlAnexo, "lblAnexo", "Anexo"));
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName("lvAnexos");
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({"Arquivo", "Tamanho"});
    // This is a direct Qt connection rather than a button's onClick, so the handler is run through
    // ui::guard here; Qt does not support exceptions escaping from a slot.
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] { ui::guard(this, [this] { lvAnexosDblClick(); }); });
    lx->addWidget(lvAnexos);
    auto* lbx = new QHBoxLayout;
    btnAnexarArquivo = botao(pnlAnexo, lbx, "btnAnexarArquivo", "Anexar Arquivo", "", [this] { btnAnexarArquivoClick(); });
    btnRemoverAnexo = botao(pnlAnexo, lbx, "btnRemoverAnexo", "Remover Anexo", "", [this] { btnRemoverAnexoClick(); });
    lbx->addStretch();
    lx->addLayout(lbx);
    raiz->addWidget(pnlAnexo);

    // The recipients live in memory only: the update object writes nothing.
    qryDestinatario.setSql("SELECT 0 SELECIONADO, 0 ID_ENTIDADE, 0 CODIGO_CLIENTE, 'x' RAZAO_SOCIAL, 'x' EMAIL\n"
                           "  FROM DUAL WHERE 1 = 0");
    // The SELECT above returns no rows and serves to define the five columns. With cached updates,
    // posting a row keeps it in the dataset, and the grid methods rely on that to use it as a
    // plain in-memory table.
    qryDestinatario.cachedUpdates = true;
    qryDestinatario.updateObject = &updDestinatario;
    // ORDEM puts the process's default sender (1) ahead of the user's own addresses (2), which
    // follow by id. That order matters because gerenciarNotificacoes preselects the first item.
    // UNION ALL keeps an address that occurs in both halves twice.
    qryRemetente.setSql(
        "SELECT p.REMETENTE_DEFAULT, 1 ORDEM, 0 ID FROM KORVA.PROCESSO_NOTIFICACAO p\n"
        " WHERE p.ID_PROCESSO_NOTIFICACAO = :PROCESSO\n"
        "UNION ALL\n"
        "SELECT m.EMAIL, 2, m.ID_ENTIDADE_EMAIL FROM KORVA_RH.FUNCIONARIO f, KORVA_VEN.ENTIDADE_EMAIL m\n"
        " WHERE TRIM(f.USERNAME) = :USUARIO AND m.ID_ENTIDADE = f.ID_ENTIDADE\n"
        " ORDER BY 2, 3");

    grdDestinatario->setDataSource(&dsDestinatario);
    grdDestinatario->addColumn("SELECIONADO", "", 24);
    // The values "1" and "0" must agree with what marcarDestinatarios writes and with the
    // comparisons to 1 made when sending.
    grdDestinatario->setCheckColumn(0, "1", "0");
    grdDestinatario->column(0).blankCaption = true;
    grdDestinatario->addColumn("CODIGO_CLIENTE", "Código", 70);
    grdDestinatario->addColumn("RAZAO_SOCIAL", "Razão Social", 220);
    grdDestinatario->addColumn("EMAIL", "e-mail", 260);
    // Code and name are locked, since they come from the entity's record. The tick and the e-mail
    // column are left to the editing switched on below, so addresses can be typed by hand, several
    // of them separated by ';'.
    grdDestinatario->setColumnEditable(1, false);
    grdDestinatario->setColumnEditable(2, false);
    grdDestinatario->column(0).sortable = false;
    grdDestinatario->column(3).multiLine = true;
    grdDestinatario->setEditing(true);
    // The result is ignored on purpose: the call makes sure the shared lookup window exists before
    // the first search.
    janelaPesquisa();
    finishCreate();
}

TF_Notify::~TF_Notify() { runDestroy(); }

// Gives the address kind that belongs to the process: 1 is "FI", 2 is "CP", and other ids give an
// empty string, meaning no kind of its own. With an empty result the grid starts without addresses
// and the lookup offers every kind. registrarEmailsEntidade has its own copy of this mapping, with
// "PE" as the fallback, so a new process has to be added in both places.
QString TF_Notify::tipoEmailProcesso() const {
    if (idProcesso_ == 1) return "FI";
    if (idProcesso_ == 2) return "CP";
    return {};
}

// The process id must be stored before the grid is filled, because tipoEmailProcesso reads it to
// pick the addresses. Attachments, subject and message are not reset here, so attachments added
// before this call are kept.
void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
                                      const ListaEntidades& ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos) {
    idProcesso_ = idTipoProcesso;
    tabela_ = tabela;
    codigoEmpresa_ = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // The memo gets 130 more in height when the attachment panel is hidden, taking up the room it
    // leaves.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // Reopening brings the dataset back to its empty result, so a second call does not add its
    // recipients to those of the first.
    qryDestinatario.close();
    qryDestinatario.open();
    qryRemetente.close();
    qryRemetente.paramByName("PROCESSO").setValue(idTipoProcesso);
    // Trimmed to match TRIM(f.USERNAME) in the query; padding on either side would otherwise make
    // the user's addresses disappear from the list.
    qryRemetente.paramByName("USUARIO").setValue(UsuarioBanco().trimmed());
    qryRemetente.open();
    cmbRemetente->clear();
    for (qryRemetente.first(); !qryRemetente.eof(); qryRemetente.next())
        cmbRemetente->addItem(qryRemetente.field(0).asString());
    // Item 0 is the process's default sender when the process has a row, otherwise the user's
    // first address. With no rows the index is -1, and unless a sender is entered validation
    // refuses the message.
    cmbRemetente->setItemIndex(cmbRemetente->count() > 0 ? 0 : -1);

    alimentarGridDestinatario(ListaEntidade);
    // Kept so that alimentarListaNotificacoes can find the tags of each ticked recipient again;
    // the grid itself holds only the entity's id.
    ListaEntidadesChamador = ListaEntidade;
}

// Adds one grid row per entity, joining its addresses of the process's kind with ';'. For process
// 1 and an entity with addresses A (FI), B (PE) and C (FI), the row ends up with "A;C". An entity
// that the database does not know adds no row, and one passed twice gets two.
void TF_Notify::alimentarGridDestinatario(const ListaEntidades& ListaEntidade) {
    const QString tipoProcesso = tipoEmailProcesso();
    for (const auto& entidade : ListaEntidade) {
        // The LEFT JOIN returns an entity without addresses as a single row with a null EMAIL, so
        // it still reaches the grid. The ordering by address id fixes the order in which addresses
        // are joined.
        const db::ResultSet rs = banco().connection().select(
            "SELECT e.ID_ENTIDADE, e.CODIGO_ENTIDADE, e.NOME, m.EMAIL, NVL(m.TIPO_MAIL, 'PE') TIPO_MAIL\n"
            "  FROM KORVA_VEN.ENTIDADE e LEFT JOIN KORVA_VEN.ENTIDADE_EMAIL m ON m.ID_ENTIDADE = e.ID_ENTIDADE\n"
            " WHERE e.ID_ENTIDADE = :ID\n"
            " ORDER BY m.ID_ENTIDADE_EMAIL",
            {{"ID", entidade->idEntidade}});
        for (int i = 0; i < rs.rows.size(); ++i) {
            const auto& row = rs.rows[i];
            // An address without a kind was turned into "PE" by the query, so it does not match
            // "FI" or "CP" and is left for the user to pick.
            const bool doProcesso = !tipoProcesso.isEmpty() && row[4].toString() == tipoProcesso &&
                                    !row[3].toString().isEmpty();
            // The first result row creates the recipient, already ticked, even when its address is
            // of another kind; EMAIL then stays empty until a later row or the user fills it.
            if (i == 0) {
                qryDestinatario.append();
                qryDestinatario.fieldByName("SELECIONADO").setValue(1);
                qryDestinatario.fieldByName("CODIGO_CLIENTE").setValue(row[1]);
                qryDestinatario.fieldByName("RAZAO_SOCIAL").setValue(row[2]);
                qryDestinatario.fieldByName("ID_ENTIDADE").setValue(row[0]);
                qryDestinatario.fieldByName("EMAIL").setValue(doProcesso ? row[3].toString() : QString());
                qryDestinatario.post();
            } else if (doProcesso) {
                // Edits the current row, which is still the one appended for this entity: the
                // cursor is not moved inside the loop.
                qryDestinatario.edit();
                db::Field& email = qryDestinatario.fieldByName("EMAIL");
                email.setValue(email.asString().isEmpty() ? row[3].toString() : email.asString() + ";" + row[3].toString());
                qryDestinatario.post();
            }
        }
    }
    qryDestinatario.first();
}


void TF_Notify::btnEmailDestinatarioClick() {
    if (qryDestinatario.isEmpty()) return;
    // Ends an edit still open in the grid, so that the address picked below is appended to what
    // the user has already typed.
    qryDestinatario.checkBrowseMode();
    // The process's own kind ("FI", "CP") is left out; other processes offer every kind.
    const QString tipo = tipoEmailProcesso().isEmpty() ? QString("TODOS") : tipoEmailProcesso();
    bool ok = false;
    const QString codigo = literalNumero(qryDestinatario.fieldByName("CODIGO_CLIENTE").value(), ok);
    if (!ok) return;
    const QVariant escolhido = janelaPesquisa().Open(
        "SELECT m.EMAIL \"Email\",\n"
        "       DECODE(NVL(m.TIPO_MAIL, 'PE'), 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial',\n"
        "       'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') \"Tipo de Email\"\n"
        "  FROM KORVA_VEN.ENTIDADE e, KORVA_VEN.ENTIDADE_EMAIL m\n"
        " WHERE e.CODIGO_ENTIDADE = " + codigo + " AND m.ID_ENTIDADE = e.ID_ENTIDADE\n"
        "   AND NVL(m.TIPO_MAIL, 'PE') <> '" + tipo + "'\n"
        " ORDER BY m.ID_ENTIDADE_EMAIL",
        1, 2, 3, pgWordSearch);
    // A null result means nothing was chosen, and the row stays as it was.
    if (escolhido.isNull()) return;
    qryDestinatario.edit();
    db::Field& email = qryDestinatario.fieldByName("EMAIL");
    // The ';' is the separator on which validarListaDeEmail and registrarEmailsEntidade split the
    // field. An empty field takes the address alone, because a leading ';' would produce an empty
    // part and fail validation.
    email.setValue(email.asString().isEmpty() ? escolhido.toString() : email.asString() + ";" + escolhido.toString());
    qryDestinatario.post();
}

// Lets the user pick a stored text of the current process. The dialog returns its id, and subject
// and message are then read again by that id.
void TF_Notify::btnLocalizarAssuntoClick() {
    bool ok = false;
    const QString processo = literalNumero(idProcesso_, ok);
    if (!ok) return;
    const QVariant id = janelaPesquisa().Open(
        "SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" FROM KORVA.AUTO_TEXTO\n"
        " WHERE ID_PROCESSO_NOTIFICACAO = " + processo + "\n"
        " ORDER BY ID_AUTO_TEXTO",
        1, 2, 3, pgWordSearch);
    if (id.isNull()) return;
    db::Params doProcesso;
    doProcesso.add("PROCESSO", idProcesso_);
    // The subject replaces what was in the field, whereas the message lines below are added to the
    // memo. The process is passed as a bound parameter here, unlike in the dialog's SQL text.
    edtAssunto->setText(
        BuscaValor("KORVA.AUTO_TEXTO", "ASSUNTO", "ID_AUTO_TEXTO", "ID_PROCESSO_NOTIFICACAO = :PROCESSO", id, doProcesso)
            .toString());
    const QString mensagem =
        BuscaValor("KORVA.AUTO_TEXTO", "MENSAGEM", "ID_AUTO_TEXTO", "ID_PROCESSO_NOTIFICACAO = :PROCESSO", id, doProcesso)
            .toString();
    // "\r\n" comes first in the pattern so that a Windows line break is consumed whole and no '\r'
    // is left at the end of a line: "a\r\nb" gives "a" and "b". An empty message still yields one
    // empty line.
    for (const QString& linha : mensagem.split(QRegularExpression("\r\n|\n"))) meMensagens->addLine(linha);
}

// Runs through the recipients and replaces each tick with novoValor(current value). The cursor has
// to move for this, so the user's row is bookmarked first and the linked controls are paused to
// keep the grid from following the loop.
void TF_Notify::marcarDestinatarios(const std::function<int(int)>& novoValor) {
    qryDestinatario.checkBrowseMode();
    const db::Bookmark atual = qryDestinatario.bookmark();
    qryDestinatario.disableControls();
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        qryDestinatario.edit();
        db::Field& f = qryDestinatario.fieldByName("SELECIONADO");
        f.setValue(novoValor(int(f.asInteger())));
        qryDestinatario.post();
    }
    // The bookmark is tested first because it may not point to a row, for instance when the grid
    // is empty.
    if (qryDestinatario.bookmarkValid(atual)) qryDestinatario.gotoBookmark(atual);
    qryDestinatario.enableControls();
}

void TF_Notify::b_SelecionarTodosClick() { marcarDestinatarios([](int) { return 1; }); }
void TF_Notify::b_DesmarcarTodosClick() { marcarDestinatarios([](int) { return 0; }); }
// Anything other than 1 counts as not ticked and becomes 1.
void TF_Notify::b_InverterSelecaoClick() { marcarDestinatarios([](int v) { return v == 1 ? 0 : 1; }); }

// ---- Attachments ----------------------------------------------------------------------------------

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    // The file name without its folder is the key of an attachment: removal and double-click look
    // it up by name, ignoring case. So "Nota.pdf" is refused when "nota.pdf" from another folder,
    // or for another entity, is already there.
    for (const auto& a : listaAnexos) {
        if (a->nomeArquivo.compare(anexo.nomeArquivo, Qt::CaseInsensitive) == 0) {
            aviso("ATENÇÃO: O Arquivo \" " + anexo.nomeArquivo + "\" já foi anexado. Por favor verifique.");
            return false;
        }
    }
    // The list gets its own copy, so the caller may reuse or change its object afterwards. The
    // idEntidade argument replaces the one in the object passed in.
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos << copia;
    listarAnexo(*copia);
    return true;
}

void TF_Notify::listarAnexo(const TAnexo& anexo) {
    // Constructing the item with the tree as parent already inserts it and gives the tree
    // ownership. Making it current lets the remove button act on the file just added.
    auto* item = new QTreeWidgetItem(lvAnexos, {anexo.nomeArquivo, anexo.tamanhoArquivo});
    lvAnexos->setCurrentItem(item);
}

// Removes the attachment from the data list and from the visible list, which must stay in step
// because they are linked only by file name. An unknown name changes nothing.
void TF_Notify::removerAnexo(const QString& arquivo) {
    for (int i = 0; i < listaAnexos.size(); ++i) {
        if (listaAnexos[i]->nomeArquivo.compare(arquivo, Qt::CaseInsensitive) == 0) {
            listaAnexos.removeAt(i);
            break;
        }
    }
    for (int i = 0; i < lvAnexos->topLevelItemCount(); ++i) {
        if (lvAnexos->topLevelItem(i)->text(0).compare(arquivo, Qt::CaseInsensitive) == 0) {
            // takeTopLevelItem detaches the item and hands ownership to the caller, so it has to
            // be deleted here.
            delete lvAnexos->takeTopLevelItem(i);
            return;
        }
    }
}

void TF_Notify::btnAnexarArquivoClick() {
    ui::FileDialogOptions o;
    o.filter = "*.*";
    const QString caminho = ui::openFileName(o);
    // An empty path means the dialog was cancelled; the user can also have typed a name that does
    // not exist.
    if (caminho.isEmpty() || !QFileInfo::exists(caminho)) return;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(caminho).fileName();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // Entity 0 makes the file go to every recipient.
    adicionarAnexo(anexo, 0);
}

void TF_Notify::btnRemoverAnexoClick() {
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item) return;
    removerAnexo(item->text(0));
}

// Applies three tests, from cheapest to most thorough: the extension, the file's execute
// permission, and the MIME type, which Qt derives from name and content. The last can recognise a
// script whose extension is missing or unlisted.
bool TF_Notify::arquivoExecutavel(const QString& path) {
    // Entries must be lower case and without the dot, because they are compared with the
    // lower-cased suffix. The suffix is the part after the last dot: "nota.pdf.EXE" is looked up
    // as "exe".
    static const QStringList extensoes = {
        "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "cpl", "dll", "sys", "ocx", "hta", "jar", "vb",
        "vbs", "vbe", "js", "jse", "ws", "wsf", "wsh", "wsc", "ps1", "ps2", "psm1", "psc1", "msc", "reg", "lnk",
        "inf", "sh", "bash", "csh", "ksh", "zsh", "run", "bin", "appimage", "desktop", "py", "pyw", "pl", "rb",
        "php", "apk", "app", "command", "deb", "rpm"};
    const QFileInfo info(path);
    if (extensoes.contains(info.suffix().toLower())) return true;
    // isFile is tested as well because directories usually carry the execute permission too.
    if (info.isFile() && info.isExecutable()) return true;
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info);
    for (const char* m : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                          "application/x-msdownload", "application/x-ms-dos-executable", "application/x-msi",
                          "text/x-script", "application/x-desktop", "application/x-elf"})
        if (tipo.inherits(m)) return true;
    return false;
}

void TF_Notify::lvAnexosDblClick() {
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item) return;
    // The tree item holds just name and size; the full path has to come from the data list.
    for (const auto& a : listaAnexos) {
        if (a->nomeArquivo.compare(item->text(0), Qt::CaseInsensitive) != 0) continue;
        // Only documents are opened: a program or script attached by mistake (or on purpose) is not run.
        if (arquivoExecutavel(a->caminhoArquivo)) {
            aviso("O arquivo \"" + a->nomeArquivo + "\" é um programa ou script e não pode ser aberto.");
            return;
        }
        abrirDocumento(a->caminhoArquivo);
        return;
    }
}

// Returns -1 for a missing path or a directory, which keeps these apart from an empty file with
// size 0.
qint64 TF_Notify::TamanhoArquivoBytes(const QString& arquivo) {
    const QFileInfo info(arquivo);
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& Caminho) {
    const qint64 tamanho = TamanhoArquivoBytes(Caminho);
    // The comparisons are strict, so a size exactly on a limit keeps the smaller unit: 1024 stays
    // in bytes, while 1536 becomes 1.5 Kb. The tests must run from the largest unit down, as a
    // large size also passes the smaller limits.
    if (tamanho > 1073741824) return db::formatFloat("#.## Gb", double(tamanho) / 1073741824);
    if (tamanho > 1048576) return db::formatFloat("#.## Mb", double(tamanho) / 1048576);
    if (tamanho > 1024) return db::formatFloat("#.## Kb", double(tamanho) / 1024);
    // "#" shows nothing for zero: an empty file reads as the unit alone.
    return tamanho == 0 ? QString(" bytes") : db::formatFloat("#.## bytes", double(tamanho));
}

// ---- Sending --------------------------------------------------------------------------------------

bool TF_Notify::existeDestinatarioSelecionado() {
    // Moves the cursor and leaves it on the first ticked row, or at the end when there is none.
    // The open edit must be settled beforehand, or a tick just changed might not be counted.
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next())
        if (qryDestinatario.fieldByName("SELECIONADO").asInteger() == 1) return true;
    return false;
}

// Rebuilds notificacoes from the window, one message per ticked row. Sender, subject and text are
// the same for all of them; placeholders are still unreplaced here, since notificar substitutes
// them with each recipient's tags.
void TF_Notify::alimentarListaNotificacoes() {
    notificacoes.clear();
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        if (qryDestinatario.fieldByName("SELECIONADO").asInteger() != 1) continue;
        auto n = std::make_shared<TNotificacoes>();
        n->assunto = edtAssunto->text();
        n->mensagem = meMensagens->lines().join("\r\n");
        n->remetente = cmbRemetente->text();
        n->destinatario = qryDestinatario.fieldByName("EMAIL").asString();
        n->tabela = tabela_;
        n->chave = qryDestinatario.fieldByName("ID_ENTIDADE").asString();
        n->nome = qryDestinatario.fieldByName("RAZAO_SOCIAL").asString();
        n->idProcesso = idProcesso_;
        n->codigoEmpresa = codigoEmpresa_;
        // Every message receives the full attachment list, including files meant for one entity;
        // notificar picks out the ones that apply.
        n->ListaAnexos = listaAnexos;
        // Finds the caller's entity for this row to get its tags. Ids are compared as text and
        // then as numbers, so that "15" and 15.0 match; an empty key is kept out of the numeric
        // comparison because it would convert to 0. If several entities match, the last one is
        // used. If none does, the message keeps its default entity, which has no tags.
        for (const auto& e : ListaEntidadesChamador)
            if (e->idEntidade.toString() == n->chave.toString() ||
                (e->idEntidade.toDouble() == n->chave.toDouble() && !n->chave.toString().isEmpty()))
                n->Entidade = e;
        notificacoes << n;
    }
}

// A format check on a single address; it does not show that the mailbox exists. Lists must be
// split on ';' first, as that character is itself refused.
bool TF_Notify::validarEmail(const QString& email) {
    static const QString proibidos =
        QString::fromUtf8("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    // Besides rejecting very short text, this guarantees that front() and back() below have a
    // character to read.
    if (email.size() < 8) return false;
    if (email.count('@') != 1 || !email.contains('.')) return false;
    const QString extremos = ".@";
    if (extremos.contains(email.front()) || extremos.contains(email.back())) return false;
    const int arroba = int(email.indexOf('@'));
    // Both neighbours of the '@' exist, because the previous check has ruled it out as first or
    // last character.
    if (email[arroba - 1] == '.' || email[arroba + 1] == '.') return false;
    for (const QChar ch : email)
        if (proibidos.contains(ch)) return false;
    return true;
}

// Stops at the first problem with one warning naming the entity, so the user corrects one at a
// time. An empty list passes; the caller checks for ticked recipients separately.
bool TF_Notify::validarListaDeEmail(const ListaNotificacoes& pListaNotificacoes) {
    for (const auto& n : pListaNotificacoes) {
        const QString quem = n->chave.toString() + " - " + n->nome.toString() + "!";
        // Stays null when nothing is missing. The else-if chain reports one gap per message, in
        // the order message, sender, subject, address.
        const char* falta = nullptr;
        if (n->mensagem.toString().trimmed().isEmpty())
            falta = "É Necessário Informar uma Mensagem para a Entidade: ";
        else if (n->remetente.toString().trimmed().isEmpty())
            falta = "É Necessário Informar o Remetente para a Entidade: ";
        else if (n->assunto.toString().trimmed().isEmpty())
            falta = "É Necessário Informar o Assunto para a Entidade: ";
        else if (n->destinatario.toString().trimmed().isEmpty())
            falta = "É Necessário informar o Email para a Entidade: ";
        if (falta) {
            aviso(QString::fromUtf8(falta) + quem);
            return false;
        }
        // split keeps empty parts, so a trailing or doubled ';' is refused: "A;" gives "A" and "",
        // and the empty part fails the length check.
        for (const QString& parte : n->destinatario.toString().trimmed().split(';')) {
            if (!validarEmail(parte)) {
                aviso("Email Inválido para a Entidade: " + quem);
                return false;
            }
        }
    }
    return true;
}

// Stores addresses typed by hand under the process's kind, so that a later notification of the
// same process can offer them. It runs after validation, so malformed addresses do not reach the
// table.
void TF_Notify::registrarEmailsEntidade() {
    const QString tipo = idProcesso_ == 1 ? "FI" : idProcesso_ == 2 ? "CP" : "PE";
    db::Connection& conn = banco().connection();
    for (const auto& n : notificacoes) {
        QString texto = n->destinatario.toString().trimmed() + ";";
        // The e-mail cell is multi-line, so line breaks can be part of the text. The empty parts
        // left by the split, among them the one from the ';' added above, are skipped below.
        texto.remove("\r\n");
        for (const QString& parte : texto.split(';')) {
            const QString email = parte.trimmed().toLower();
            if (email.isEmpty()) continue;
            // The try is inside the loop, so a failure on one address still lets the following
            // ones be recorded.
            try {
                // The search ignores case and treats a row without a kind as "PE". Since the kind
                // is part of the condition, an address stored under another kind is inserted again
                // under this one.
                const int existe = conn.scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE_EMAIL\n"
                                               " WHERE ID_ENTIDADE = :ID AND NVL(TIPO_MAIL, 'PE') = :TIPO\n"
                                               "   AND LOWER(EMAIL) = :EMAIL",
                                               {{"ID", n->chave}, {"TIPO", tipo}, {"EMAIL", email}})
                                       .toInt();
                if (existe > 0) continue;
                conn.execute("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)\n"
                             "VALUES (KORVA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID, :TIPO, :EMAIL)",
                             {{"ID", n->chave}, {"TIPO", tipo}, {"EMAIL", email}});
            } catch (const std::exception&) {
                // Registering an address never stops the sending.
            }
        }
    }
}

// Writes the messages one by one and collects the failures for a single dialog at the end. False
// therefore means an empty list or at least one failure, not that nothing was written.
bool TF_Notify::notificar(const ListaNotificacoes& pListaNotificacoes) {
    if (pListaNotificacoes.isEmpty()) return false;
    db::Database& base = banco();
    db::Connection& conn = base.connection();
    // Each message is written whole (its row and its attachments) or not at all, and on its own: a bad
    // recipient does not hold the others back. Inside a caller's transaction a savepoint stands in for ours.
    const bool proprio = !base.inTransaction();
    QStringList falhas;
    for (const auto& n : pListaNotificacoes) {
        // The id is drawn before the insert because the attachment rows need it as well. Sequence
        // numbers do not return on rollback, so a failed message leaves a gap.
        const double id = ProximoSequencial("KORVA.SQ_NOTIFICACAO");
        QList<std::shared_ptr<TAnexo>> anexos;
        for (const auto& a : n->ListaAnexos) {
            // An unset entity and 0 both mean that the file goes to all recipients.
            const bool paraTodos = a->idEntidade.isNull() || a->idEntidade.toDouble() == 0;
            if (paraTodos || (n->Entidade && a->idEntidade.toDouble() == n->Entidade->idEntidade.toDouble()))
                anexos << a;
        }
        // This copies the list but not the tags: they are the objects held by the entity.
        QList<std::shared_ptr<TTag>> tags = n->Entidade ? n->Entidade->ListaTags : QList<std::shared_ptr<TTag>>();
        for (const auto& t : tags) {
            // This tag is filled here because the files that apply are known only per message; two
            // of them give "a.pdf; b.pdf". It works only if the caller added a <LISTA_ANEXO> tag
            // to the entity, and it must happen before the texts are substituted in the insert
            // below.
            if (t->variavel.toString().compare("<LISTA_ANEXO>", Qt::CaseInsensitive) != 0) continue;
            QStringList nomes;
            for (const auto& a : anexos) nomes << a->nomeArquivo;
            t->valor = nomes.join("; ");
        }
        if (proprio)
            base.startTransaction();
        else
            conn.executeNative("SAVEPOINT korva_notificar");
        // Tells two kinds of failure apart. The inner handlers set it and rethrow, so the message
        // is undone and the loop goes on; if it is still empty in the outer handler, the error
        // came from elsewhere, such as the commit, and is passed to the caller.
        QString falha;
        try {
            try {
                conn.execute(
                    "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,\n"
                    "    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,\n"
                    "    CODIGO_EMPRESA)\n"
                    "VALUES (:ID, :PROCESSO, SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO,\n"
                    "    :MENSAGEM, 0, :TABELA, :CHAVE, :EMPRESA)",
                    {{"ID", id},
                     {"PROCESSO", n->idProcesso},
                     {"REMETENTE", n->remetente},
                     {"DESTINATARIO", n->destinatario},
                     {"ASSUNTO", SubstituiVariavelMensagem(tags, n->assunto.toString())},
                     {"MENSAGEM", SubstituiVariavelMensagem(tags, n->mensagem.toString())},
                     {"TABELA", n->tabela},
                     {"CHAVE", n->chave},
                     {"EMPRESA", n->codigoEmpresa}});
            } catch (const std::exception& e) {
                falha = "Erro ao gerar Notificação. Erro: Entidade " + n->chave.toString() + " - " +
                        n->nome.toString() + ": " + QString::fromUtf8(e.what());
                // Rethrown so that the outer handler undoes the work; ending here would carry on
                // with attachments for a row that does not exist.
                throw;
            }
            for (const auto& a : anexos) {
                try {
                    // The file is read now, not when it was attached, so it must still be at that
                    // path. Its contents are loaded into memory whole for the insert.
                    QFile arquivo(a->caminhoArquivo);
                    if (!arquivo.open(QIODevice::ReadOnly))
                        throw std::runtime_error(QString("Não foi possível ler o arquivo %1.")
                                                     .arg(a->caminhoArquivo)
                                                     .toStdString());
                    conn.execute("INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO,\n"
                                 "    NOME_ARQUIVO)\n"
                                 "VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)",
                                 {{"ID", id}, {"ANEXO", arquivo.readAll()}, {"NOME", a->nomeArquivo}});
                } catch (const std::exception& e) {
                    // A message is not sent without one of its attachments.
                    falha = "Erro ao gerar Anexo Notificação. Erro: Arquivo " + a->nomeArquivo + " (Entidade " +
                            n->chave.toString() + " - " + n->nome.toString() + "): " + QString::fromUtf8(e.what());
                    throw;
                }
            }
            if (proprio)
                base.commit();
            else
                conn.executeNative("RELEASE korva_notificar");
        } catch (const std::exception&) {
            if (proprio) {
                base.rollback();
            } else {
                conn.executeNative("ROLLBACK TO korva_notificar");
                conn.executeNative("RELEASE korva_notificar");
            }
            // Checked after the undo, so the transaction or savepoint is already dealt with when
            // an unexpected error leaves the method.
            if (falha.isEmpty()) throw;
            falhas << falha;
        }
    }
    if (falhas.isEmpty()) return true;
    // With 3 messages and 1 failure the dialog says that the others were saved; with 3 failures it
    // says that none was.
    const bool nenhuma = falhas.size() == pListaNotificacoes.size();
    ui::showMessage(falhas.join("\r\n") + (nenhuma ? "\r\nNenhuma notificação foi gravada."
                                                    : "\r\nAs demais notificações foram gravadas."),
                    ui::MessageKind::Error);
    return false;
}

// Replaces placeholders ignoring case, one tag after another on the text already changed. A value
// can therefore contain a placeholder that a later tag fills: with <A> = "<B>" followed by <B> =
// "5", "<A>" becomes "5". In the opposite order it would stay "<B>". Empty placeholders are
// skipped because QString::replace would insert the value between all characters.
QString TF_Notify::SubstituiVariavelMensagem(const QList<std::shared_ptr<TTag>>& ListaTags,
                                             const QString& mensagemOriginal) {
    QString texto = mensagemOriginal;
    for (const auto& t : ListaTags)
        if (!t->variavel.toString().isEmpty())
            texto.replace(t->variavel.toString(), t->valor.toString(), Qt::CaseInsensitive);
    return texto;
}

void TF_Notify::btnEnviarClick() {
    if (ui::ask("Deseja Enviar as Notificações?", ui::Buttons::YesNo) != ui::mrYes) return;
    // Settles the cell being edited; without this, an address or tick just entered could be
    // missing from the messages built below.
    qryDestinatario.checkBrowseMode();
    if (!existeDestinatarioSelecionado()) {
        aviso("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
        return;
    }
    try {
        alimentarListaNotificacoes();
        // A refused check or a failed write keeps the window open with what the user typed.
        if (!validarListaDeEmail(notificacoes)) {
            notificacoes.clear();
            return;
        }
        // Must follow the validation and precede the write. It does not report failures, so it
        // cannot stop the messages from being saved.
        registrarEmailsEntidade();
        const bool gravou = notificar(notificacoes);
        // The list is emptied on each way out, so messages from one attempt are not left behind
        // for other code that reads notificacoes.
        notificacoes.clear();
        if (!gravou) return;
        ui::showMessage("Notificações Geradas com Sucesso!", ui::MessageKind::Warning);
        setModalResult(ui::mrOk);
        // The modal result ends a modal run by itself; a window shown without one has to be closed
        // explicitly.
        if (!inModalRun()) closeForm();
    } catch (const ui::Abort&) {
        // Abort has its own handler ahead of the general one, so it travels on to the caller
        // without the error dialog below.
        notificacoes.clear();
        throw;
    } catch (const std::exception& e) {
        notificacoes.clear();
        ui::showMessage("Erro: " + QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
}
