/*
 * Shows one NF-e with the events recorded for it, brings in further events from the tax side and
 * saves their XML to a folder. ConsultaEventosNFe opens the header query first, because the event
 * list, the searches and the file names take the note's id, key or company from its current row. A
 * search picks one of two sources by the company's messenger setting, inserts the events the table
 * lacks and reopens the list, so the grid shows what the database holds. The check column lives in
 * the cached event data set and decides what is exported.
 */
#include "edoc/control/consultar_eventos_nfe.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <stdexcept>

#include "edoc/control/componente_fiscal.h"
#include "edoc/manager/cliente_manager.h"
#include "edoc/control/controle_tipo_documento.h"
#include "edoc/control/retorno_sefaz.h"
#include "framework/korva_documentos.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/net/http_client.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {
// Ends the current operation: the message is shown, then ui::Abort is thrown, so code after a call
// can rely on the checked condition without a return of its own.
[[noreturn]] void aviso(const QString& texto, ui::MessageKind tipo) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}
}  // namespace

TF_Consultar_Eventos_NFe::TF_Consultar_Eventos_NFe(QWidget* owner)
    : TF_Single_Form5(owner, "F_Consultar_Eventos_NFe"), conexao_(std::make_unique<edoc::manager::ClienteManager>()) {
    setCaption("Consultar Eventos NF-e");
    B_Sair->setObjectName("B_Visualiza");
    B_Imprime = ToolBar1->adicionaBotao("B_Imprime", "&Localizar");
    B_Exportar = ToolBar1->adicionaBotao("B_Exportar", "&Baixar XML");
    B_Imprime->onClick = [this](QObject*) { B_ImprimeClick(); };
    B_Exportar->onClick = [this](QObject*) { B_ExportarClick(); };

    Q_NFe = new db::Query;
    // Created before the header labels because the lambda below binds each of them to this source;
    // the SQL can come later, since binding is by column name.
    DS_NFe = new db::DataSource(Q_NFe);
    // The note's header: each caption over its value; the cancellation's protocol and user in a group.
    const auto campos = [this](QWidget* pai, QGridLayout* grade, int linha,
                               const QList<QPair<QString, QString>>& pares) {
        // Each pair takes one column, with the caption on row linha and its value on linha + 1. A
        // block therefore uses two rows, which is why the second header call starts at row 2.
        int coluna = 0;
        for (const auto& [titulo, campo] : pares) {
            grade->addWidget(new ui::Label(pai, "lbl" + campo, titulo), linha, coluna);
            auto* valor = new ui::DBText(pai, "txt" + campo);
            valor->bind(DS_NFe, campo);
            grade->addWidget(valor, linha + 1, coluna++);
        }
    };
    auto* cabecalho = new QGridLayout;
    cabecalho->setHorizontalSpacing(16);
    campos(this, cabecalho, 0,
           {{"ID", "ID_NOTA_FISCAL"}, {"Tipo", "TIPO"}, {"Documento", "NUMERO_DOCUMENTO"},
            {"Chave de Acesso", "CHAVE_ACESSO"}, {"Entidade", "ENTIDADE"}, {"Razão Social", "RAZAO_SOCIAL"}});
    campos(this, cabecalho, 2,
           {{"Data Emissão", "DATA_EMISSAO"}, {"Valor", "VALOR_TOTAL"}, {"Situação", "SITUACAO_NOTA"},
            {"Modo", "MODO"}, {"Protocolo", "PROTOCOLO"}, {"Feito por", "USUARIO_TRANSMISSAO"}});
    auto* cancelamento = new ui::GroupBox(this, "GroupBoxCancelamento", " Cancelamento ");
    auto* gradeCancelamento = new QGridLayout(cancelamento);
    gradeCancelamento->setHorizontalSpacing(16);
    campos(cancelamento, gradeCancelamento, 0,
           {{"Protocolo", "PROTOCOLO_CANCELAMENTO"}, {"Feito por", "USUARIO_CANCELAMENTO"}});
    // The two header blocks have six pairs each and fill columns 0 to 5 over rows 0 to 3, so the
    // group goes in column 6 and spans those four rows. A seventh pair in either block would
    // collide with it.
    cabecalho->addWidget(cancelamento, 0, 6, 4, 1);
    corpo->addLayout(cabecalho);
    auto* grupo = new ui::GroupBox(this, "GroupBoxEventos", " Eventos vinculados à NF-e  ");
    auto* l = new QVBoxLayout(grupo);
    Q_Eventos = new db::Query;
    // "check" is a constant 0 in the SELECT and not a table column, so reopening the query clears
    // every mark. The alias is quoted to keep its lower case, the name fieldByName and the grid
    // use.
    Q_Eventos->setSql("SELECT 0 \"check\", E.ID_NOTA_FISCAL_EVENTOS, E.ID_NOTA_FISCAL, E.HANDLE_EDOC, E.DATA_HORA, E.TIPO,\n"
                      "       E.PROTOCOLO, E.SITUACAO, E.MOTIVO, E.XML\n"
                      "  FROM KORVA_NFE.NOTA_FISCAL_EVENTOS E\n"
                      " WHERE E.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
                      " ORDER BY E.ID_NOTA_FISCAL_EVENTOS");
    UPD_Eventos = new db::UpdateSql;
    // With cached updates the edits marcaSelecao posts stay in the data set, which lets the user
    // mark rows although "check" has no column in the table behind it.
    Q_Eventos->cachedUpdates = true;
    Q_Eventos->updateObject = UPD_Eventos;
    Q_Eventos->onNewRecord = [](db::Query& q) { q.fieldByName("check").setAsInteger(0); };
    registerDataSet(Q_Eventos);
    DS_Eventos = new db::DataSource(Q_Eventos);
    cxGridEventos = new ui::DBGrid(grupo, "cxGridEventos");
    cxGridEventos->setDataSource(DS_Eventos);
    cxGridEventos->addColumn("check", "", 24);
    cxGridEventos->column(0).blankCaption = true;
    cxGridEventos->addColumn("DATA_HORA", "Data Hora", 120);
    cxGridEventos->addColumn("TIPO", "Evento", 140);
    cxGridEventos->addColumn("PROTOCOLO", "Protocolo", 120);
    cxGridEventos->addColumn("SITUACAO", "Situação", 100);
    cxGridEventos->addColumn("MOTIVO", "Retorno SEFAZ", 300);
    l->addWidget(cxGridEventos);
    auto* botoes = new QHBoxLayout;
    b_InverterSelecao = new ui::SpeedButton(grupo, "b_InverterSelecao", {}, "Inverter Seleção");
    b_DesmarcarTodos = new ui::SpeedButton(grupo, "b_DesmarcarTodos", {}, "Desmarcar Todos");
    b_SelecionarTodos = new ui::SpeedButton(grupo, "b_SelecionarTodos", {}, "Selecionar Todos");
    // The argument is marcaSelecao's mode: 2 inverts, 0 clears, 1 marks.
    b_InverterSelecao->onClick = [this](QObject*) { marcaSelecao(2); };
    b_DesmarcarTodos->onClick = [this](QObject*) { marcaSelecao(0); };
    b_SelecionarTodos->onClick = [this](QObject*) { marcaSelecao(1); };
    for (auto* b : {b_InverterSelecao, b_DesmarcarTodos, b_SelecionarTodos}) botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);
    corpo->addWidget(grupo, 1);

    // The note whatever the plant's country (the header's columns do not depend on it).
    Q_NFe->setSql(
        "SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.CHAVE_ACESSO, N.NUMERO_DOCUMENTO, N.SERIE, N.VALOR_TOTAL,\n"
        "       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END TIPO, V.CNPJ_EMIT,\n"
        "       N.ID_ENTIDADE_DEST ENTIDADE, N.NOME_DEST RAZAO_SOCIAL, N.DATA_EMISSAO, N.USUARIO_TRANSMISSAO,\n"
        "       N.USUARIO_CANCELAMENTO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,\n"
        "       N.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(N.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') PROTOCOLO,\n"
        "       N.PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(N.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') PROTOCOLO_CANCELAMENTO,\n"
        "       KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) LINHA_DIGITAVEL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N JOIN KORVA_NFE.VW_NFE2 V ON V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
    Q_NFe->afterOpen = [](db::Query& q) { q.fieldByName("VALOR_TOTAL").setDisplayFormat("###,###,##0.00"); };
    registerDataSet(Q_NFe);
    Q_ParametrosEDoc = new db::Query;
    // XML_HOST comes in lower case, which the "http" prefix test in ConfigurarServidor counts on.
    // The state is an outer join, so a company whose UF has no ESTADO row still gets its
    // parameters.
    Q_ParametrosEDoc->setSql(
        "SELECT P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA, P.EDOC_SERIE_SCAN,\n"
        "       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, KORVA.SO_NUMERO(E.CGC) CNPJ,\n"
        "       P.IDENTIFICACAO_AMBIENTE_NFE, ES.FUSO_HORARIO, E.UF\n"
        "  FROM KORVA_NFE.PARAMETROS P JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = E.UF\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    registerDataSet(Q_ParametrosEDoc);
    finishCreate();
}

// The data sources go before the queries they point to, and Q_Eventos before the update object it
// holds a pointer to.
TF_Consultar_Eventos_NFe::~TF_Consultar_Eventos_NFe() {
    runDestroy();
    delete DS_Eventos;
    delete Q_Eventos;
    delete UPD_Eventos;
    delete DS_NFe;
    delete Q_NFe;
    delete Q_ParametrosEDoc;
}

// Reads the current row of Q_NFe, so the header query has to be open on the note; empresaNota
// depends on it in the same way.
double TF_Consultar_Eventos_NFe::idNota() const { return Q_NFe->fieldByName("ID_NOTA_FISCAL").asFloat(); }
int TF_Consultar_Eventos_NFe::empresaNota() const { return int(Q_NFe->fieldByName("CODIGO_EMPRESA").asInteger()); }

// The header is opened before the events because reabreEventos takes the id from it. showModal
// comes last, so the form appears already filled.
void TF_Consultar_Eventos_NFe::ConsultaEventosNFe(double id_nota_fiscal) {
    Q_NFe->close();
    Q_NFe->paramByName("ID_NOTA_FISCAL").setAsFloat(id_nota_fiscal);
    Q_NFe->open();
    reabreEventos();
    showModal();
}

// Called on opening and after each search that reaches its end; the parameter is set while the
// query is closed, so the new rows are read from the database and the user's marks start again at
// 0.
void TF_Consultar_Eventos_NFe::reabreEventos() {
    Q_Eventos->close();
    Q_Eventos->paramByName("ID_NOTA_FISCAL").setAsFloat(idNota());
    Q_Eventos->open();
}

// Undoes the disabling done by B_ImprimeClick, so each showing of the form starts with the search
// available.
void TF_Consultar_Eventos_NFe::FormShow() {
    TF_Single_Form5::FormShow();
    B_Imprime->setEnabled(true);
}

void TF_Consultar_Eventos_NFe::B_SairClick(QObject* sender) {
    Q_NFe->close();
    Q_Eventos->close();
    TF_Single_Form5::B_SairClick(sender);
}

// The button is disabled before the search starts, which keeps a second click from starting
// another one over the same note.
void TF_Consultar_Eventos_NFe::B_ImprimeClick() {
    B_Imprime->setEnabled(false);
    // "M" sends the search through the manager; any other answer goes to the fiscal component.
    if (buscarMensageiro(empresaNota()) == "M")
        LocalizarEventosManager();
    else
        LocalizarEventosComponente();
}

// Loads the company's connection settings and applies them to conexao_. It must run before
// conexao_->get, and it also sets the delimiter with which the reply is split.
void TF_Consultar_Eventos_NFe::ConfigurarServidor() {
    Q_ParametrosEDoc->close();
    Q_ParametrosEDoc->paramByName("CODIGO_EMPRESA").setAsInteger(empresaNota());
    Q_ParametrosEDoc->open();
    // A company without a parameter row yields empty text for every field, so it stops at the host
    // message below and not on a missing record.
    auto campo = [&](const char* nome) {
        return Q_ParametrosEDoc->isEmpty() ? QString() : Q_ParametrosEDoc->fieldByName(nome).asString();
    };
    const QList<QPair<const char*, const char*>> exigidos = {
        {"XML_HOST", "Atenção! Host não configurado!"},        {"XML_PORTA", "Atenção! Porta não configurada!"},
        {"XML_GRUPO", "Atenção! Grupo não configurado!"},      {"XML_USUARIO", "Atenção! Usuario não configurado!"},
        {"XML_SENHA", "Atenção! Senha não configurada!"},      {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    // The settings are tested in list order and the first empty one aborts, so the user sees one
    // message at a time.
    for (const auto& [coluna, mensagem] : exigidos)
        if (campo(coluna).isEmpty()) aviso(mensagem, ui::MessageKind::Warning);
    e_delimitador = campo("EDOC_DELIMITADOR").isEmpty() ? "|" : campo("EDOC_DELIMITADOR");
    const QString host = campo("XML_HOST").trimmed();
    try {
        conexao_->configurar(host, campo("XML_PORTA"), campo("CNPJ"), campo("XML_GRUPO"), campo("XML_USUARIO"),
                             campo("XML_SENHA"), e_delimitador);
    } catch (const std::exception& e) {
        aviso(QString::fromUtf8(e.what()), ui::MessageKind::Warning);
    }
    ServerURL = host.left(4) != "http" ? "http://" + host + ":" + campo("XML_PORTA") : host + ":" + campo("XML_PORTA");
}

// Asks the manager for the note's events by access key and stores those not yet recorded. The
// reply is delimited text, one event per record line.
void TF_Consultar_Eventos_NFe::LocalizarEventosManager() {
    ui::HourglassCursor ampulheta;
    ConfigurarServidor();
    const QString chave = Q_NFe->fieldByName("CHAVE_ACESSO").asString();
    QString resposta;
    try {
        // The order of Campos fixes the positions read below: handle is 0, then date, type,
        // protocol, situation and reason, with the XML last at 6. Adding or moving a field means
        // changing those indexes too. The key is URL-encoded because it travels inside the query
        // string.
        resposta = conexao_->get("nfe/consulta", "Campos=handle,datahoraevento,tipo,protocolo,situacao,motivo,"
                                 "xmldestinatario&Visao=TspdVWEventos&Filtro=chavenota=" + codificarURL(chave));
    } catch (const std::exception& e) {
        aviso("Erro ao executar consulta:" + QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
    // Both text answers are handled before parsing; otherwise their first field would be taken for
    // a handle and fail the number conversion.
    if (resposta.contains("EXCEPTION"))
        aviso("Ocorreu um erro ao executar consulta: \"" + resposta + "\"", ui::MessageKind::Warning);
    if (resposta.contains("Nenhum registro encontrado")) aviso("Nenhum registro encontrado.", ui::MessageKind::Information);
    const QStringList linhas = resposta.split(QRegularExpression("\r\n|\n"));
    // ConfigurarServidor has refused an empty delimiter, so at(0) is valid here. Only its first
    // character separates the fields.
    const QChar separador = e_delimitador.at(0);
    db::Connection& base = db::defaultDatabase()->connection();
    for (int i = 0; i < linhas.size(); i += 2) {
        if (linhas[i].trimmed().isEmpty()) continue;
        const QStringList f = linhas[i].split(separador);
        bool ok = false;
        const qint64 handle = f.value(0).trimmed().toLongLong(&ok);
        if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(f.value(0)).toStdString());
        const QString dh = f.value(1);
        // Reorders the leading year-month-day text: "2024-03-15T10:20:30" gives "15/03/2024". The
        // time is not read, and the event is stored at midnight.
        const QDate data = QDate::fromString(dh.mid(8, 2) + "/" + dh.mid(5, 2) + "/" + dh.mid(0, 4), "dd/MM/yyyy");
        if (!data.isValid()) throw std::runtime_error(QString("'%1' is not a valid date").arg(dh).toStdString());
        // The note and the handle together identify an event from the manager, so repeating a
        // search does not insert it twice.
        if (base.scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = :N AND HANDLE_EDOC = :H",
                        {{"N", idNota()}, {"H", handle}})
                .toInt() > 0)
            continue;
        // The XML may itself contain the delimiter, so everything from field 6 on is joined back
        // with it. This works only because the XML is the last field. The CDATA wrapper is then
        // removed to leave the bare document.
        QString xml = f.mid(6).join(separador);
        xml.remove("<![CDATA[").remove("]]>");
        base.execute("INSERT INTO KORVA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, HANDLE_EDOC,\n"
                     "       DATA_HORA, TIPO, PROTOCOLO, SITUACAO, MOTIVO, XML)\n"
                     "VALUES (KORVA_NFE.SQ_NOTA_FISCAL_EVENTOS.NEXTVAL, :N, :H, :D, :T, :P, :S, :M, :X)",
                     {{"N", idNota()}, {"H", handle}, {"D", QDateTime(data, QTime(0, 0))}, {"T", f.value(2)},
                      {"P", f.value(3)}, {"S", f.value(4)}, {"M", f.value(5)}, {"X", xml.toUtf8()}});
    }
    reabreEventos();
}

// Consults the note through the fiscal component and stores the events found in the answer. These
// rows get no HANDLE_EDOC, so the protocol serves to recognise an event already stored.
void TF_Consultar_Eventos_NFe::LocalizarEventosComponente() {
    ui::HourglassCursor ampulheta;
    TRetEventos eventos;
    try {
        auto nfe = criarComponenteNFe(empresaNota());
        eventos = lerRetornoEventos(nfe->ConsultarNF(Q_NFe->fieldByName("CHAVE_ACESSO").asString()));
    } catch (const std::exception& e) {
        aviso("Erro ao executar consulta:" + QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
    // The return's text is one for the whole consultation, so each event inserted below receives
    // the same XML; without a text it is empty.
    const QString xml = eventos.Xml ? eventos.Xml->join("\n") : QString();
    if (eventos.Eventos.isEmpty()) aviso("Nenhum registro encontrado.", ui::MessageKind::Information);
    db::Connection& base = db::defaultDatabase()->connection();
    for (const TRecEvento& e : eventos.Eventos) {
        if (base.scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = :N AND PROTOCOLO = :P",
                        {{"N", idNota()}, {"P", e.protocolo}})
                .toInt() > 0)
            continue;
        // The date is parsed with its time, "15/03/2024 10:20:30" for example, so events from this
        // source keep their hour.
        base.execute("INSERT INTO KORVA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, DATA_HORA, TIPO,\n"
                     "       PROTOCOLO, SITUACAO, MOTIVO, XML)\n"
                     "VALUES (KORVA_NFE.SQ_NOTA_FISCAL_EVENTOS.NEXTVAL, :N, :D, :T, :P, :S, :M, :X)",
                     {{"N", idNota()}, {"D", QDateTime::fromString(e.data, "dd/MM/yyyy HH:mm:ss")}, {"T", e.evento},
                      {"P", e.protocolo}, {"S", e.situacao}, {"M", e.retorno}, {"X", xml.toUtf8()}});
    }
    reabreEventos();
}

// Writes one file for each marked event that has XML. A cancelled folder choice leaves everything
// as it was, and the offer to open the folder appears only if at least one file was written.
void TF_Consultar_Eventos_NFe::B_ExportarClick() {
    const QString pasta = ui::selectFolder("Selecione a pasta");
    if (pasta.isEmpty()) return;
    int gravados = 0;
    // The loop moves the data set's cursor, which the grid shares, so the user's row is remembered
    // here and restored after it.
    const db::Bookmark atual = Q_Eventos->bookmark();
    for (Q_Eventos->first(); !Q_Eventos->eof(); Q_Eventos->next()) {
        if (Q_Eventos->fieldByName("check").asInteger() != 1 || Q_Eventos->fieldByName("XML").isNull()) continue;
        // The name is made of the key, the event's type and its id, with no path parts.
        const QString nome = NomeArquivoValido(Q_NFe->fieldByName("CHAVE_ACESSO").asString() + "_" +
                                               Q_Eventos->fieldByName("TIPO").asString() + "_" +
                                               Q_Eventos->fieldByName("ID_NOTA_FISCAL_EVENTOS").asString() + ".xml")
                                 .replace("..", "-");
        QFile f(QDir(pasta).filePath(nome));
        // Truncate replaces a file of the same name, so exporting an event again to the same
        // folder overwrites the earlier copy. A file that cannot be opened ends the export with an
        // error.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(QString("Não foi possível gravar o arquivo %1").arg(f.fileName()).toStdString());
        f.write(Q_Eventos->fieldByName("XML").asBytes());
        ++gravados;
    }
    if (Q_Eventos->bookmarkValid(atual)) Q_Eventos->gotoBookmark(atual);
    if (gravados > 0 && ui::ask("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?") == ui::mrYes)
        AbreArquivo(pasta);
}

// Sets the check of every event: modo 0 or 1 is written as it is, and 2 flips each row, so marks
// 1, 0, 0 become 0, 1, 1.
void TF_Consultar_Eventos_NFe::marcaSelecao(int modo) {
    if (!Q_Eventos->active()) return;
    const db::Bookmark atual = Q_Eventos->bookmark();
    // The bound controls are held while the loop visits each row and come back only after the
    // cursor is on the user's row again, so the grid does not follow the walk.
    Q_Eventos->disableControls();
    for (Q_Eventos->first(); !Q_Eventos->eof(); Q_Eventos->next()) {
        const int valor = modo == 2 ? (Q_Eventos->fieldByName("check").asInteger() == 1 ? 0 : 1) : modo;
        Q_Eventos->edit();
        Q_Eventos->fieldByName("check").setAsInteger(valor);
        Q_Eventos->post();
    }
    if (Q_Eventos->bookmarkValid(atual)) Q_Eventos->gotoBookmark(atual);
    Q_Eventos->enableControls();
}
