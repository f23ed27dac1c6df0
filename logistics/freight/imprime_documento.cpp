#include "logistics/freight/imprime_documento.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/pesquisa_global5.h"
#include "framework/preview.h"
#include "logistics/freight/mescla_documento.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/db/statement_kind.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/render.h"
#include "platform/report/report_template.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_ImprimeDocumento* F_ImprimeDocumento = nullptr;

namespace {

const QString kAdvertencia = ".:: Advertência ::.";
const QString kAviso = ".:: Aviso ::.";

// The models the user may choose: those of the folders of his groups, whose user entries are patterns
// ('FATUR%', '%') his name is matched against.
const QString kModelosDoUsuario =
    "KORVA.MODELO_DOCUMENTO MODELO, KORVA.GRUPO_DOCUMENTO_PASTA PASTA, KORVA.GRUPO_DOCUMENTO_USUARIO GRUPO";
const QString kCondicaoUsuario =
    "MODELO.ID_GRUPO_DOCUMENTO_PASTA = PASTA.ID_GRUPO_DOCUMENTO_PASTA AND PASTA.ID_GRUPO_DOCUMENTO = GRUPO.ID_GRUPO_DOCUMENTO "
    "AND TRIM(USER) LIKE GRUPO.USUARIO";

TF_ImprimeDocumento::ConversorPdf& conversor() {
    static TF_ImprimeDocumento::ConversorPdf c;
    return c;
}

TF_ImprimeDocumento::ConversorPdf& conversorEditavel() {
    static TF_ImprimeDocumento::ConversorPdf c;
    return c;
}

// The office suite's headless converter when the machine has one: the document in `formato` beside it.
QString converteComOffice(const QString& documento, const QString& formato = "pdf") {
    QString programa = QStandardPaths::findExecutable("soffice");
    if (programa.isEmpty()) programa = QStandardPaths::findExecutable("libreoffice");
    if (programa.isEmpty()) return {};
    QProcess p;
    p.start(programa, {"--headless", "--convert-to", formato, "--outdir", QFileInfo(documento).absolutePath(), documento});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    const QString saida = QFileInfo(documento).absolutePath() + "/" + QFileInfo(documento).completeBaseName() + "." + formato;
    return QFileInfo::exists(saida) ? saida : QString();
}

// The stored report template run over the data sets, which it reads by their statements' names.
report::Document executaModelo(const QString& descricao, const QString& modelo,
                               const std::vector<std::pair<QString, db::Query*>>& dados) {
    std::vector<std::unique_ptr<report::QueryPipeline>> pipelines;
    for (const auto& [nome, q] : dados) pipelines.push_back(std::make_unique<report::QueryPipeline>(q, nome));
    report::BandReport r(descricao);
    report::loadTemplate(r, modelo, [&](const QString& nome) {
        for (const auto& p : pipelines)
            if (p->name().compare(nome, Qt::CaseInsensitive) == 0) return static_cast<report::DataPipeline*>(p.get());
        return static_cast<report::DataPipeline*>(nullptr);
    });
    return r.run();
}

QString converte(const QString& documento) { return conversor() ? conversor()(documento) : converteComOffice(documento); }

}  // namespace

void TF_ImprimeDocumento::DefineConversorPdf(ConversorPdf c) { conversor() = std::move(c); }

void TF_ImprimeDocumento::DefineConversorEditavel(ConversorPdf c) { conversorEditavel() = std::move(c); }

TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget* owner) : TF_Print_Form5(owner, "F_ImprimeDocumento") {
    setCaption("Impressão de Documentos");
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    auto* linha = new QHBoxLayout;
    corpo->insertLayout(corpo->count() - 1, linha);
    edtDocumento = ui::labelledEdit(linha, this, "edtDocumento", "Documento");
    btnDocumento = new ui::SpeedButton(this, "btnDocumento", "...");
    linha->addWidget(btnDocumento);
    lblDocumento = new ui::Label(this, "lblDocumento", "<Nenhum>");
    lblDocumento->setFontStyle(Qt::darkBlue, true);
    linha->addWidget(lblDocumento, 1);
    gbParametros = new ui::GroupBox(this, "gbParametros", "Parâmetros");
    gbParametros->setFixedHeight(25);
    corpo->insertWidget(corpo->count() - 1, gbParametros);
    Q_Reports = new db::Query;
    Q_Reports->setSql("SELECT *\nFROM KORVA.MODELO_DOCUMENTO\nWHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO");

    btnDocumento->onClick = [this](QObject*) { btnDocumentoClick(); };
    edtDocumento->onExit = [this](QObject*) { edtDocumentoExit(); };
    // Tab or Enter takes the typed code, also while no other control can take the focus from the field.
    edtDocumento->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) edtDocumentoExit();
    };
    edtDocumento->onEnter = [this](QObject*) { NovoDocumento.clear(); };
    edtDocumento->onChange = [this](QObject*) { NovoDocumento = edtDocumento->text(); };
    onClose = [this](ui::Form&, ui::CloseAction&) {
        LiberaConsultas(codigo());
        FechaEditores();
    };
    // Both buttons run the one command, which tells view from print by its sender.
    finishCreate();
}

TF_ImprimeDocumento::~TF_ImprimeDocumento() {
    consultas_.clear();
    delete Q_Reports;
    if (F_ImprimeDocumento == this) F_ImprimeDocumento = nullptr;
}

QString TF_ImprimeDocumento::DiretorioTemp() const {
    if (diretorio_.isEmpty()) {
        // A folder of the user's own: the copies carry customers' data and stay after the run.
        const QString pasta = QDir::tempPath() + "/korva-documentos-" + UsuarioBanco().toLower();
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const_cast<TF_ImprimeDocumento*>(this)->diretorio_ = pasta + "/";
    }
    return diretorio_;
}

double TF_ImprimeDocumento::codigo() const {
    bool ok = false;
    const double v = edtDocumento->text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// ---- Choosing a model and its parameters ------------------------------------------------------------

void TF_ImprimeDocumento::btnDocumentoClick() {
    if (isVisible()) edtDocumento->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant v = F_PesquisaGlobal5->Open(
        "SELECT MODELO.ID_MODELO_DOCUMENTO \"Código\", MODELO.DESCRICAO \"Descrição\" FROM " + kModelosDoUsuario +
            " WHERE " + kCondicaoUsuario,
        1, 1, 2, pgWordSearch);
    if (v.isNull()) return;
    edtDocumento->setText(v.toString());
    edtDocumentoExit();
}

void TF_ImprimeDocumento::edtDocumentoExit() {
    NovoDocumento = edtDocumento->text();
    if (NovoDocumento == AntigoDocumento) return;
    bool ok = false;
    const double anterior = AntigoDocumento.trimmed().toDouble(&ok);
    LiberaConsultas(ok ? anterior : 0);
    FechaEditores();
    AntigoDocumento = NovoDocumento;
    LimpaParametros();
    if (NovoDocumento.trimmed().isEmpty()) return;
    const QVariant descricao = BuscaValor(kModelosDoUsuario, "MODELO.DESCRICAO", "MODELO.ID_MODELO_DOCUMENTO",
                                          kCondicaoUsuario, codigo());
    if (descricao.isNull()) {
        ui::showMessage("Atenção! Documento não localizado. Por favor verifique.", ui::MessageKind::Warning);
        ui::silentAbort();
    }
    lblDocumento->setCaption(descricao.toString());
    CriaParametros(codigo());
}

void TF_ImprimeDocumento::LimpaParametros() {
    for (QWidget* w : gbParametros->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
    gbParametros->setFixedHeight(25);
    resize(width(), 145);
}

void TF_ImprimeDocumento::CriaParametros(double ID) {
    db::Query q;
    q.setSql("SELECT MODELO_DOCUMENTO.TIPO TIPO_MODELO, MODELO_DOCUMENTO_PARAMETRO.*\n"
             "  FROM KORVA.MODELO_DOCUMENTO MODELO_DOCUMENTO, KORVA.MODELO_DOCUMENTO_PARAMETRO MODELO_DOCUMENTO_PARAMETRO\n"
             " WHERE MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO = MODELO_DOCUMENTO_PARAMETRO.ID_MODELO_DOCUMENTO\n"
             "   AND MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO = :ID\n"
             "   AND NVL(MODELO_DOCUMENTO_PARAMETRO.PARAMETRO_INTERNO,0) = 0\n"
             " ORDER BY MODELO_DOCUMENTO_PARAMETRO.ORDEM");
    q.paramByName("ID").setValue(ID);
    q.open();
    const int tela = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry().height() : 768;
    int y = 0;
    auto cresce = [&](int n) {
        gbParametros->setFixedHeight(gbParametros->height() + n);
        if (tela - 70 >= height() + n) resize(width(), height() + n);
    };
    for (; !q.eof(); q.next()) {
        const QString nome = q.fieldByName("NOME").asString();
        const QString tipo = q.fieldByName("TIPO").asString().toUpper();
        const int tamanho = q.fieldByName("TAMANHO").asInteger();
        const int ordem = q.fieldByName("ORDEM").asInteger();
        y += 25;
        cresce(25);
        auto* rotulo = new ui::Label(gbParametros, "lbl" + nome, q.fieldByName("LABEL").asString());
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setGeometry(2, y + 3, 100, 17);
        QWidget* valor = nullptr;
        int x = 104;
        if (tipo == "CARACTER" || tipo == "NUMÉRICO") {
            auto* e = new ui::Edit(gbParametros, nome);
            e->setText(q.fieldByName("VALOR_DEFAULT").asString());
            valor = e;
        } else if (tipo == "DATA") {
            auto* d = new ui::DateEdit(gbParametros, nome);
            d->setDate(db::serverToday());
            valor = d;
        } else if (tipo == "LISTA DE VALORES") {
            auto* m = new ui::Memo(gbParametros, nome);
            m->setToolTip("Pressione Ctrl+ENTER para adicionar itens");
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            valor = m;
        }
        if (valor) {
            valor->setGeometry(104, y, tamanho, tipo == "LISTA DE VALORES" ? 50 : 21);
            valor->setProperty("tag", ordem);
            x = 104 + tamanho;
        }
        if (tipo == "LISTA DE VALORES") {
            cresce(28);
            y += 25;
        }
        if (q.fieldByName("PESQUISA_DESCRICAO").asInteger() == 1) {
            auto* b = new ui::SpeedButton(gbParametros, "psq" + nome, "...");
            b->setFlat(true);
            b->setGeometry(x + 2, tipo == "LISTA DE VALORES" ? y - 25 : y, 23, 22);
            b->setProperty("tag", ordem);
            if (tipo == "LISTA DE VALORES") {
                b->onClick = [this](QObject* s) { PesquisaListaClick(s); };
                if (auto* m = qobject_cast<ui::Memo*>(valor))
                    m->onKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
                        if (key == Qt::Key_F3) b->click();
                    };
            } else {
                b->onClick = [this](QObject* s) { PesquisaParametroClick(s); };
                auto* descricao = new ui::Label(gbParametros, "lblPsq" + nome);
                descricao->setFontStyle(Qt::darkBlue, true);
                descricao->move(x + 27, y + 3);
                descricao->setProperty("tag", ordem);
                if (auto* e = qobject_cast<ui::Edit*>(valor)) {
                    e->onExit = [this](QObject* s) { ParametroExit(s); };
                    e->onKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
                        if (key == Qt::Key_F3) b->click();
                    };
                }
            }
        }
    }
    // Made while the window is shown: a widget added to a shown parent stays hidden until shown itself.
    for (QWidget* w : gbParametros->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->show();
}

QWidget* TF_ImprimeDocumento::controle(const QString& nome) const {
    for (QWidget* w : gbParametros->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QString TF_ImprimeDocumento::ComandoPesquisa(double, const QString& nome) {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT Q.COMANDO_SQL FROM KORVA.MODELO_DOCUMENTO_QUERY Q, KORVA.MODELO_DOCUMENTO_PARAMETRO P\n"
                " WHERE Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY AND upper(P.NOME) = upper(:NOME)\n"
                "   AND P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO",
                {{"NOME", nome}, {"ID_MODELO_DOCUMENTO", qint64(codigo())}})
        .toString();
}

namespace {
// A stored search runs only as one SELECT.
QString pesquisaSegura(const QString& sql) {
    if (!db::isSingleSelect(sql)) throw std::runtime_error("A pesquisa do parâmetro não é uma consulta de leitura.");
    return sql;
}
}  // namespace

void TF_ImprimeDocumento::PesquisaParametroClick(QObject* Sender) {
    const QString nome = Sender->objectName().mid(3);
    auto* edit = qobject_cast<ui::Edit*>(controle(nome));
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant v = F_PesquisaGlobal5->Open(pesquisaSegura(ComandoPesquisa(codigo(), nome)), 1, 1, 2, pgWordSearch);
    if (edit && !v.isNull()) {
        edit->setText(v.toString());
        ParametroExit(edit);
    }
    if (edit && edit->isVisible()) edit->setFocus();
}

void TF_ImprimeDocumento::ParametroExit(QObject* Sender) {
    auto* edit = qobject_cast<ui::Edit*>(Sender);
    if (!edit) return;
    auto* descricao = qobject_cast<ui::Label*>(controle("lblPsq" + edit->objectName()));
    if (!descricao) return;
    if (edit->text().isEmpty()) {
        descricao->setCaption(QString());
        return;
    }
    const QString sql = pesquisaSegura(ComandoPesquisa(codigo(), edit->objectName()));
    db::Connection& c = db::defaultDatabase()->connection();
    const db::ResultSet primeiro = c.select(sql);
    // Without a row the first column's name is not known: the description stays empty.
    if (primeiro.rows.isEmpty() || primeiro.columns.isEmpty()) {
        descricao->setCaption(QString());
        return;
    }
    const QString coluna = primeiro.columns[0].name;
    const db::ResultSet rs = c.select("SELECT * FROM (" + sql + ") WHERE to_char(\"" + QString(coluna).replace('"', "\"\"") +
                                          "\") = :VALOR",
                                      {{"VALOR", edit->text()}});
    descricao->setCaption(rs.rows.isEmpty() ? QString() : rs.rows[0].value(1).toString());
}

void TF_ImprimeDocumento::PesquisaListaClick(QObject* Sender) {
    const QString nome = Sender->objectName().mid(3);
    auto* lista = qobject_cast<ui::Memo*>(controle(nome));
    db::Query q;
    q.setSql(pesquisaSegura(ComandoPesquisa(codigo(), nome)));
    const QString sql = q.sql().text();
    // Each parameter naming a control takes that control's text as its value, bound: a value is data and
    // never becomes part of the statement (nor a marker another value would then replace).
    db::Params valores;
    for (int i = 0; i < q.params().count(); ++i) {
        const QString parametro = q.params()[i].name();
        QWidget* w = controle(parametro);
        QString valor;
        if (auto* d = qobject_cast<ui::DateEdit*>(w)) valor = d->date().toString("dd/MM/yyyy");
        else if (auto* m = qobject_cast<ui::Memo*>(w)) valor = m->lines().join("\r\n");
        else if (auto* e = qobject_cast<ui::Edit*>(w)) valor = e->text();
        else continue;
        if (!valores.find(parametro)) valores.add(parametro, valor);
    }
    for (ui::Memo* m : gbParametros->findChildren<ui::Memo*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int chave = m->property("tag").toInt();
        LimpaClausulaIn(chave);
        for (const QString& l : m->lines()) InsereClausulaIn(chave, l);
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant v = F_PesquisaGlobal5->Open(sql, valores, 1, 2, 3, pgWordSearch);
    if (lista && !v.isNull()) lista->appendPlainText(v.toString());
    if (lista && lista->isVisible()) lista->setFocus();
}

// ---- Data sets ----------------------------------------------------------------------------------------

db::Query* TF_ImprimeDocumento::consulta(const QString& nome) const {
    for (const Consulta& c : consultas_)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return c.query.get();
    return nullptr;
}

void TF_ImprimeDocumento::CriaConsultas(QChar, double ID) {
    db::Query q;
    q.setSql("SELECT /*PRG #7730*/ Q.NOME, Q.COMANDO_SQL FROM KORVA.MODELO_DOCUMENTO_QUERY Q\n"
             "  LEFT JOIN KORVA.MODELO_DOCUMENTO_QUERY QM ON QM.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER\n"
             " WHERE Q.ID_MODELO_DOCUMENTO = :1\n"
             "   AND NVL(Q.PESQUISA,0) = 0\n"
             " ORDER BY NVL(Q.ID_QUERY_MASTER,0), Q.ID_MODELO_DOCUMENTO_QUERY");
    q.params()[0].setValue(ID);
    q.open();
    db::Query parametros;
    parametros.setSql("SELECT /*PRG #7730*/ * FROM KORVA.MODELO_DOCUMENTO_PARAMETRO WHERE ID_MODELO_DOCUMENTO = :1");
    parametros.params()[0].setValue(ID);
    parametros.open();
    for (; !q.eof(); q.next()) {
        const QString nome = q.fieldByName("NOME").asString();
        const QString sql = q.fieldByName("COMANDO_SQL").asString();
        // A stored statement runs only as one SELECT: the model's text must not write.
        if (!db::isSingleSelect(sql))
            throw std::runtime_error(("A consulta " + nome + " do documento não é uma consulta de leitura.").toStdString());
        Consulta c{nome, std::make_unique<db::Query>(), nullptr};
        c.query->objectName = "RBqry_" + nome;
        c.query->setSql(sql);
        for (parametros.first(); !parametros.eof(); parametros.next()) {
            db::Param* p = c.query->params().find(parametros.fieldByName("NOME").asString());
            if (!p) continue;
            // The kind types the parameter whatever its case.
            const QString tipo = parametros.fieldByName("TIPO").asString().toUpper();
            if (tipo == "CARACTER") p->setDataType(db::FieldType::String);
            else if (tipo == "NUMÉRICO") p->setDataType(db::FieldType::Float);
            else if (tipo == "DATA") p->setDataType(db::FieldType::DateTime);
            if (parametros.fieldByName("PARAMETRO_INTERNO").asInteger() == 0)
                p->setValue(parametros.fieldByName("VALOR_DEFAULT").value());
        }
        c.fonte = std::make_unique<db::DataSource>(c.query.get());
        consultas_.push_back(std::move(c));
    }
}

void TF_ImprimeDocumento::AtribuiParametros(QChar, double) {
    for (Consulta& c : consultas_) {
        c.query->close();
        for (int i = 0; i < c.query->params().count(); ++i) {
            db::Param& p = c.query->params()[i];
            QWidget* w = controle(p.name());
            if (!w) continue;
            if (auto* d = qobject_cast<ui::DateEdit*>(w))
                p.setAsDateTime(QDateTime(d->date(), QTime()));
            else if (auto* m = qobject_cast<ui::Memo*>(w))
                p.setValue(m->lines().join("\r\n"));
            else if (auto* e = qobject_cast<ui::Edit*>(w))
                p.setValue(e->text());
        }
    }
    for (ui::Memo* m : gbParametros->findChildren<ui::Memo*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int chave = m->property("tag").toInt();
        LimpaClausulaIn(chave);
        for (const QString& l : m->lines()) InsereClausulaIn(chave, l);
    }
}

void TF_ImprimeDocumento::LiberaConsultas(double) { consultas_.clear(); }

// ---- View or print --------------------------------------------------------------------------------------

void TF_ImprimeDocumento::B_VisualizaClick(QObject* Sender) { roda(Sender, Sender != B_Visualiza); }
// "Imprime" runs the same command: the base window takes its handler when it is created.
void TF_ImprimeDocumento::B_ImprimeClick(QObject* Sender) { roda(Sender, Sender != B_Visualiza); }

void TF_ImprimeDocumento::roda(QObject* Sender, bool imprimir) {
    if (edtDocumento->text().trimmed().isEmpty()) {
        ui::showMessage("Informe um modelo antes !!!", ui::MessageKind::Warning, kAdvertencia);
        return;
    }
    QString tipo;
    try {
        Q_Reports->close();
        Q_Reports->paramByName("ID_MODELO_DOCUMENTO").setValue(codigo());
        Q_Reports->open();
        if (Q_Reports->isEmpty()) throw std::runtime_error("modelo");
        tipo = Q_Reports->fieldByName("TIPO").asString();
    } catch (const std::exception&) {
        // An unreadable model row stops here: its file and statements cannot be trusted either.
        ui::showMessage("Problemas ao buscar o modelo. Verifique o cadastro de modelos!", ui::MessageKind::Error, kAdvertencia);
        return;
    }
    const double id = codigo();
    if (tipo.compare("R", Qt::CaseInsensitive) == 0)
        imprimir ? ImprimeRelatorio(id) : VisualizaRelatorio(id);
    else
        imprimir ? ImprimeEditor(Sender, id) : VisualizaEditor(Sender, id);
    LiberaConsultas(id);
}

report::Document TF_ImprimeDocumento::relatorio(double ID) {
    LiberaConsultas(ID);
    CriaConsultas('R', ID);
    AtribuiParametros('R', ID);
    std::vector<std::pair<QString, db::Query*>> dados;
    for (Consulta& c : consultas_) dados.push_back({c.nome, c.query.get()});
    return executaModelo(Q_Reports->fieldByName("DESCRICAO").asString(), Q_Reports->fieldByName("MODELO").asString(), dados);
}

void TF_ImprimeDocumento::VisualizaRelatorio(double ID) {
    const report::Document d = relatorio(ID);
    if (saida) saida(d, false);
    else ::VisualizaRelatorio(d);
}

void TF_ImprimeDocumento::ImprimeRelatorio(double ID) {
    const report::Document d = relatorio(ID);
    if (saida) saida(d, true);
    else report::printOrPreview(d, true);
}

report::Document TF_ImprimeDocumento::RelatorioDoModelo(double ID, const Parametros& parametros) {
    db::Query modelo;
    modelo.setSql("SELECT TIPO, DESCRICAO, MODELO FROM KORVA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID");
    modelo.paramByName("ID").setValue(ID);
    modelo.open();
    if (modelo.isEmpty()) throw std::runtime_error(QString("Documento %1 não cadastrado!").arg(ID).toStdString());
    if (modelo.fieldByName("TIPO").asString() != "R")
        throw std::runtime_error(
            ("O documento " + modelo.fieldByName("DESCRICAO").asString() + " não é um relatório!").toStdString());
    db::Query consultas;
    consultas.setSql("SELECT NOME, COMANDO_SQL FROM KORVA.MODELO_DOCUMENTO_QUERY WHERE ID_MODELO_DOCUMENTO = :ID\n"
                     " AND NVL(PESQUISA, 0) = 0 ORDER BY ID_MODELO_DOCUMENTO_QUERY");
    consultas.paramByName("ID").setValue(ID);
    consultas.open();
    std::vector<std::unique_ptr<db::Query>> dados;
    std::vector<std::pair<QString, db::Query*>> porNome;
    for (; !consultas.eof(); consultas.next()) {
        const QString nome = consultas.fieldByName("NOME").asString();
        const QString sql = consultas.fieldByName("COMANDO_SQL").asString();
        if (!db::isSingleSelect(sql))
            throw std::runtime_error(("A consulta " + nome + " do documento não é uma consulta de leitura.").toStdString());
        auto q = std::make_unique<db::Query>();
        q->setSql(sql);
        for (const auto& [parametro, valor] : parametros)
            if (db::Param* p = q->params().find(parametro)) p->setValue(valor);
        porNome.push_back({nome, q.get()});
        dados.push_back(std::move(q));
    }
    return executaModelo(modelo.fieldByName("DESCRICAO").asString(), modelo.fieldByName("MODELO").asString(), porNome);
}

// ---- Word-processing road -----------------------------------------------------------------------------

void TF_ImprimeDocumento::avisoModelo(const QString& editor, const QString& segundaLinha) {
    const QString programa = editor == "WORD" ? "do Microsoft Word" : "do OpenOffice";
    ui::showMessage("Não foi possível acessar o modelo " + programa + ".\r\n" +
                        (segundaLinha.isEmpty() ? "Verifique se existe layout do modelo cadastrado ou se o mesmo não está "
                                                  "sendo visualizado!"
                                                : segundaLinha),
                    ui::MessageKind::Warning, kAdvertencia);
}

bool TF_ImprimeDocumento::MesclaDocumentos(const QString& editor, double ID) {
    documentos_.clear();
    try {
        LiberaConsultas(ID);
        CriaConsultas('D', ID);
        AtribuiParametros('D', ID);
        // Only the base name of the stored file name: the copies stay inside the user's folder.
        QFileInfo nome(QFileInfo(Q_Reports->fieldByName("NOME_ARQUIVO").asString().replace('\\', '/')).fileName());
        if (nome.fileName().isEmpty() || nome.fileName() == "." || nome.fileName() == "..")
            throw std::runtime_error("modelo sem nome de arquivo");
        QString modelo = DiretorioTemp() + nome.fileName();
        QFile f(modelo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("modelo não gravado");
        f.write(Q_Reports->fieldByName("MODELO").value().toByteArray());
        f.close();
        if (ModeloPrecisaConversao(modelo)) {
            // The older format is merged, and its copies made, as the DOCX the converter makes of it.
            const QString docx = conversorEditavel() ? conversorEditavel()(modelo) : converteComOffice(modelo, "docx");
            if (docx.isEmpty()) {
                ui::showMessage("Não foi possível converter o modelo " + nome.fileName() +
                                    " para edição.\r\nO conversor de documentos do LibreOffice (soffice) não está "
                                    "instalado nesta estação.",
                                ui::MessageKind::Warning, kAdvertencia);
                return false;
            }
            modelo = docx;
            nome = QFileInfo(docx);
        }
        const Qt::CaseSensitivity caixa = editor == "OPENOFFICE" ? Qt::CaseInsensitive : Qt::CaseSensitive;
        db::Query topo;
        topo.setSql("SELECT Q.NOME FROM KORVA.MODELO_DOCUMENTO_QUERY Q WHERE Q.ID_MODELO_DOCUMENTO = :1\n"
                    "   AND NVL(Q.PESQUISA,0) = 0 AND NVL(Q.ID_QUERY_MASTER,0) = 0 ORDER BY Q.ID_MODELO_DOCUMENTO_QUERY");
        topo.params()[0].setValue(ID);
        topo.open();
        auto copia = [&](int n) {
            return DiretorioTemp() + nome.completeBaseName() + "-" + QString::number(n) + "." + nome.suffix();
        };
        if (topo.isEmpty()) {
            MesclaDocumento(modelo, copia(1), {}, caixa);
            documentos_ << copia(1);
            return true;
        }
        // Copies are numbered on across every top-level statement.
        for (; !topo.eof(); topo.next()) {
            db::Query* dados = consulta(topo.fieldByName("NOME").asString());
            if (!dados) continue;
            if (!dados->active()) dados->open();
            for (dados->first(); !dados->eof(); dados->next()) {
                QMap<QString, QString> valores;
                for (int i = 0; i < dados->fieldCount(); ++i)
                    valores.insert(dados->field(i).fieldName().toUpper(), dados->field(i).isNull() ? QString() : dados->field(i).displayText());
                const QString destino = copia(int(documentos_.size()) + 1);
                MesclaDocumento(modelo, destino, valores, caixa);
                documentos_ << destino;
            }
        }
        return true;
    } catch (const std::exception&) {
        avisoModelo(editor);
        return false;
    }
}

QString TF_ImprimeDocumento::VerificaEditor() {
    const QString editor = EditorDoModelo(Q_Reports->fieldByName("NOME_ARQUIVO").asString());
    if (editor != "NENHUM") return editor;
    ui::showMessage("Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do "
                    "Microsoft Office ou OpenOffice",
                    ui::MessageKind::Error, kAdvertencia);
    return {};
}

void TF_ImprimeDocumento::VisualizaEditor(QObject*, double ID) {
    const QString editor = VerificaEditor();
    if (editor.isEmpty()) return;
    if (!MesclaDocumentos(editor, ID)) return;
    for (const QString& d : documentos_) AbreArquivo(d);
    ui::showMessage("Processo Concluído!", ui::MessageKind::Information, kAviso);
}

void TF_ImprimeDocumento::ImprimeEditor(QObject*, double ID) {
    const QString editor = VerificaEditor();
    if (editor.isEmpty()) return;
    if (!MesclaDocumentos(editor, ID)) return;
    if (!ui::choosePrinter(PrintDialog1)) return;
    const int copias = PrintDialog1.copies > 0 ? PrintDialog1.copies : 1;
    for (const QString& d : documentos_) {
        const QString pdf = converte(d);
        if (pdf.isEmpty()) {
            avisoModelo(editor, "Não há conversor de documentos para PDF nesta estação: a impressão não é possível aqui.");
            return;
        }
        QStringList argumentos;
        if (!PrintDialog1.printer.isEmpty()) argumentos << "-d" << PrintDialog1.printer;
        argumentos << "-n" << QString::number(copias) << pdf;
        QProcess lp;
        lp.start("lp", argumentos);
        // A document the queue does not take is skipped, as the office suite's print did.
        if (!lp.waitForFinished(30000) || lp.exitCode() != 0) continue;
        // A queue that never empties (another job, a printer off line) stops the wait after the bound.
        AguardaFilaImpressora(PrintDialog1.printer, korva::setting("documentos/espera_fila_ms", 120000).toInt());
    }
    FechaEditores();
    ui::showMessage("Processo Concluído!", ui::MessageKind::Information, kAviso);
}

void TF_ImprimeDocumento::FechaEditores() {
    // No program is held open: the copies are handed to the desktop, which owns them from then on.
}

// ---- Window-less road ---------------------------------------------------------------------------------

void TF_ImprimeDocumento::semTela(double ID, const Parametros& Params, QObject* Sender, bool imprimir) {
    edtDocumento->setText(QString::number(qint64(ID)));
    try {
        edtDocumentoExit();
    } catch (const ui::Abort&) {
        return;
    }
    for (const auto& [nome, valor] : Params) {
        QWidget* w = controle(nome);
        if (auto* d = qobject_cast<ui::DateEdit*>(w))
            d->setDate(QDate::fromString(valor.left(10), "dd/MM/yyyy"));
        else if (auto* m = qobject_cast<ui::Memo*>(w))
            m->setPlainText(QString(valor).replace("\r\n", "\n").replace('\r', '\n'));
        else if (auto* e = qobject_cast<ui::Edit*>(w))
            e->setText(valor);
    }
    roda(Sender, imprimir);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const Parametros& Params, QObject* Sender) {
    semTela(ID, Params, Sender, true);
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const Parametros& Params, QObject* Sender) {
    semTela(ID, Params, Sender, false);
}
