#include "framework/filtro_global.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/entry_grid5.h"
#include "platform/db/database.h"
#include "platform/db/filter_expr.h"
#include "platform/db/query.h"
#include "platform/db/sql_mapper.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// --- The condition reader ---------------------------------------------------------------------------

struct Token {
    enum Kind { Word, Quoted, Text, Number, Symbol, End } kind;
    QString text;
};

[[noreturn]] void recusa(const QString& motivo) {
    throw std::runtime_error(QString::fromUtf8("Condição não aceita: %1").arg(motivo).toStdString());
}

// Parentheses, NOTs and function calls nest at most this deep: the reader recurses once per level, and
// deeper text is no condition a person writes.
constexpr int kProfundidadeMaxima = 200;

// A character as the refusal names it: printable ones as they are, others by their code (a NUL would
// otherwise end the message where it stands).
QString nomeDoSimbolo(QChar c) {
    if (c.isPrint() && !c.isSpace()) return QString("\"%1\"").arg(c);
    return QString("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

QList<Token> separa(const QString& s) {
    QList<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == "--" || s.mid(i, 2) == "/*") {
            recusa(QString::fromUtf8("comentários não são permitidos"));
        } else if (c == '\'' || c == '"') {
            QString v;
            ++i;
            for (;;) {
                if (i >= n) recusa(c == '\'' ? QString::fromUtf8("texto sem aspas de fechamento")
                                             : QString::fromUtf8("nome de campo sem aspas de fechamento"));
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        v += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            out << Token{c == '\'' ? Token::Text : Token::Quoted, v};
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            const int from = i;
            while (i < n && (s[i].isDigit() || s[i] == '.')) ++i;
            out << Token{Token::Number, s.mid(from, i - from)};
        } else if (c.isLetter() || c == '_') {
            const int from = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == '_' || s[i] == '$' || s[i] == '#')) ++i;
            out << Token{Token::Word, s.mid(from, i - from).toUpper()};
        } else {
            static const QStringList simbolos{"<>", "!=", "<=", ">=", "||", "=", "<", ">", "(", ")", ",",
                                              "-",  "+",  "*",  "/"};
            QString achado;
            for (const QString& sim : simbolos)
                if (s.mid(i, sim.size()) == sim) {
                    achado = sim;
                    break;
                }
            if (achado.isEmpty()) recusa(QString::fromUtf8("o símbolo %1 não é permitido").arg(nomeDoSimbolo(c)));
            out << Token{Token::Symbol, achado};
            i += int(achado.size());
        }
    }
    out << Token{Token::End, {}};
    return out;
}

class Leitor {
public:
    Leitor(const QList<Token>& t, const QStringList& colunas, const QStringList& ocupados, db::Params& valores)
        : t_(t), colunas_(colunas), valores_(valores) {
        for (const QString& o : ocupados) ocupados_.insert(o.toUpper());
        for (const db::Param& p : valores) ocupados_.insert(p.name().toUpper());
    }

    QString leTudo() {
        const QString r = condicao();
        if (t_[i_].kind != Token::End) recusa(QString::fromUtf8("texto inesperado perto de \"%1\"").arg(db::echoedText(t_[i_].text)));
        return r;
    }

private:
    const Token& atual() const { return t_[i_]; }
    bool palavra(const char* w) const { return atual().kind == Token::Word && atual().text == w; }
    bool simbolo(const char* s) const { return atual().kind == Token::Symbol && atual().text == s; }
    void exige(const char* s) {
        if (!simbolo(s)) recusa(QString::fromUtf8("esperado \"%1\"").arg(s));
        ++i_;
    }

    // One level deeper for the span of a parenthesis, a NOT or a function call.
    struct Nivel {
        explicit Nivel(int& p) : p_(p) {
            if (++p_ > kProfundidadeMaxima)
                recusa(QString::fromUtf8("a condição passa de %1 níveis de parênteses, NOT ou funções")
                           .arg(kProfundidadeMaxima));
        }
        ~Nivel() { --p_; }
        int& p_;
    };

    QString condicao() {
        QStringList termos{termo()};
        while (palavra("OR")) {
            ++i_;
            termos << termo();
        }
        return equilibrado(termos, 0, int(termos.size()), " OR ");
    }
    QString termo() {
        QStringList fatores{fator()};
        while (palavra("AND")) {
            ++i_;
            fatores << fator();
        }
        return equilibrado(fatores, 0, int(fatores.size()), " AND ");
    }
    // A long run of ORs (or ANDs) written as one chain, regrouped in halves: the same condition (both are
    // associative, unknowns included), but one the database's expression depth holds however long it is.
    static QString equilibrado(const QStringList& partes, int de, int ate, const QString& op) {
        constexpr int kCorrida = 32;
        if (ate - de <= kCorrida) return partes.mid(de, ate - de).join(op);
        const int meio = de + (ate - de) / 2;
        return "(" + equilibrado(partes, de, meio, op) + ")" + op + "(" + equilibrado(partes, meio, ate, op) + ")";
    }
    QString fator() {
        if (palavra("NOT")) {
            ++i_;
            Nivel n(profundidade_);
            return "NOT " + fator();
        }
        if (simbolo("(")) {
            // A parenthesis opens either a condition ("(A = 1 OR B = 2)") or an operand ("(VALOR + 1) * 2 > 10"):
            // read it as a condition first, and as the start of a comparison when that fails.
            const int inicio = i_, literais = valores_.count(), seq = seq_;
            try {
                ++i_;
                Nivel n(profundidade_);
                const QString r = condicao();
                exige(")");
                return "(" + r + ")";
            } catch (const std::runtime_error& comoCondicao) {
                const int alcance = i_;
                const std::string motivo = comoCondicao.what();
                i_ = inicio;
                seq_ = seq;
                valores_.rebuild(valores_.names().mid(0, literais));
                try {
                    return predicado();
                } catch (const std::runtime_error&) {
                    // The reading that went further names the real fault.
                    if (i_ >= alcance) throw;
                    throw std::runtime_error(motivo);
                }
            }
        }
        return predicado();
    }
    QString predicado() {
        const QString e = expressao();
        if (palavra("IS")) {
            ++i_;
            QString r = e + " IS ";
            if (palavra("NOT")) {
                ++i_;
                r += "NOT ";
            }
            if (!palavra("NULL")) recusa(QString::fromUtf8("esperado NULL depois de IS"));
            ++i_;
            return r + "NULL";
        }
        QString nao;
        if (palavra("NOT")) {
            ++i_;
            nao = "NOT ";
        }
        if (palavra("LIKE")) {
            ++i_;
            return e + " " + nao + "LIKE " + expressao();
        }
        if (palavra("BETWEEN")) {
            ++i_;
            const QString a = expressao();
            if (!palavra("AND")) recusa(QString::fromUtf8("esperado AND em BETWEEN"));
            ++i_;
            return e + " " + nao + "BETWEEN " + a + " AND " + expressao();
        }
        if (palavra("IN")) {
            ++i_;
            exige("(");
            QStringList itens{expressao()};
            while (simbolo(",")) {
                ++i_;
                itens << expressao();
            }
            exige(")");
            return e + " " + nao + "IN (" + itens.join(", ") + ")";
        }
        if (!nao.isEmpty()) recusa(QString::fromUtf8("NOT fora de lugar"));
        static const QStringList comparacoes{"=", "<>", "!=", "<", ">", "<=", ">="};
        if (atual().kind == Token::Symbol && comparacoes.contains(atual().text)) {
            const QString op = atual().text == "!=" ? "<>" : atual().text;
            ++i_;
            return e + " " + op + " " + expressao();
        }
        recusa(QString::fromUtf8("esperada uma comparação depois de %1").arg(db::echoedText(e)));
    }
    QString liga(const QVariant& v) {
        QString nome;
        do nome = QString("FILTRO_LITERAL_%1").arg(++seq_);
        while (ocupados_.contains(nome));
        db::Param& p = valores_.add(nome);
        if (v.typeId() == QMetaType::QString)
            p.setAsString(v.toString());
        else if (v.typeId() == QMetaType::LongLong)
            p.setAsInteger(v.toLongLong());
        else
            p.setAsFloat(v.toDouble());
        return ":" + nome;
    }
    QVariant numero(const QString& texto, bool negativo) {
        bool ok = false;
        if (!texto.contains('.')) {
            const qint64 v = texto.toLongLong(&ok);
            if (ok) return negativo ? -v : v;
        }
        const double d = texto.toDouble(&ok);
        if (!ok) recusa(QString::fromUtf8("número inválido %1").arg(db::echoedText(texto)));
        return negativo ? -d : d;
    }
    // Operands joined by arithmetic and concatenation, with the usual precedence.
    QString expressao() {
        QString r = produto();
        while (simbolo("+") || simbolo("-") || simbolo("||")) {
            const QString op = atual().text;
            ++i_;
            r += " " + op + " " + produto();
        }
        return r;
    }
    QString produto() {
        QString r = unario();
        while (simbolo("*") || simbolo("/")) {
            const QString op = atual().text;
            ++i_;
            r += " " + op + " " + unario();
        }
        return r;
    }
    QString unario() {
        if (!simbolo("-")) return operando();
        ++i_;
        if (atual().kind == Token::Number) {
            const QString n = atual().text;
            ++i_;
            return liga(numero(n, true));
        }
        Nivel n(profundidade_);
        return "-" + unario();
    }
    QString operando() {
        const Token tk = atual();
        ++i_;
        switch (tk.kind) {
            case Token::Text:
                return liga(tk.text);
            case Token::Number:
                return liga(numero(tk.text, false));
            case Token::Symbol:
                if (tk.text == "(") {
                    Nivel n(profundidade_);
                    const QString r = expressao();
                    exige(")");
                    return "(" + r + ")";
                }
                recusa(QString::fromUtf8("esperado um campo ou valor em vez de \"%1\"").arg(db::echoedText(tk.text)));
            case Token::Quoted:
                return coluna(tk.text);
            case Token::Word: {
                if (tk.text == "NULL") return "NULL";
                if (tk.text == "SYSDATE") return "SYSDATE";
                if (simbolo("(")) return funcao(tk.text);
                static const QSet<QString> reservadas{"SELECT", "FROM", "WHERE", "UNION", "AND", "OR", "NOT",
                                                      "LIKE", "IN", "BETWEEN", "IS", "EXISTS"};
                if (reservadas.contains(tk.text)) recusa(QString::fromUtf8("%1 não é permitido aqui").arg(db::echoedText(tk.text)));
                return coluna(tk.text);
            }
            case Token::End:
                break;
        }
        recusa(QString::fromUtf8("a condição terminou antes do esperado"));
    }
    QString coluna(const QString& nome) {
        for (const QString& c : colunas_)
            if (c.compare(nome, Qt::CaseInsensitive) == 0) return NomeCampoSQL(c);
        recusa(QString::fromUtf8("%1 não é um campo da lista").arg(db::echoedText(nome)));
    }
    QString funcao(const QString& nome) {
        // The database's own functions of values (none reads a table or has an effect).
        static const QSet<QString> permitidas{
            "UPPER",    "LOWER",   "INITCAP", "TRIM",   "LTRIM",      "RTRIM",     "LPAD",     "RPAD",
            "SUBSTR",   "INSTR",   "REPLACE", "LENGTH", "TO_DATE",    "TO_CHAR",   "TO_NUMBER", "TRUNC",
            "ROUND",    "ABS",     "CEIL",    "FLOOR",  "SIGN",       "MOD",       "NVL",      "NVL2",
            "DECODE",   "GREATEST", "LEAST",  "ADD_MONTHS", "LAST_DAY", "MONTHS_BETWEEN"};
        if (!permitidas.contains(nome)) recusa(QString::fromUtf8("a função %1 não é permitida").arg(db::echoedText(nome)));
        Nivel n(profundidade_);
        exige("(");
        QStringList args{expressao()};
        while (simbolo(",")) {
            ++i_;
            args << expressao();
        }
        exige(")");
        return nome + "(" + args.join(", ") + ")";
    }

    const QList<Token>& t_;
    const QStringList& colunas_;
    QSet<QString> ocupados_;  // upper case: parameter names are compared without case
    db::Params& valores_;
    int i_ = 0;
    int seq_ = 0;
    int profundidade_ = 0;
};

QString commaText(const QStringList& itens) {
    QStringList out;
    for (QString item : itens) {
        bool aspas = item.isEmpty();
        for (QChar c : item)
            if (c <= ' ' || c == ',' || c == '"') aspas = true;
        if (aspas) item = '"' + item.replace('"', "\"\"") + '"';
        out << item;
    }
    return out.join(',');
}

QStringList leCommaText(const QString& texto) {
    QStringList out;
    int i = 0;
    const int n = int(texto.size());
    while (i < n) {
        while (i < n && (texto[i] <= ' ' || texto[i] == ',')) ++i;
        if (i >= n) break;
        QString item;
        if (texto[i] == '"') {
            ++i;
            while (i < n) {
                if (texto[i] == '"') {
                    if (i + 1 < n && texto[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
        } else {
            while (i < n && texto[i] > ' ' && texto[i] != ',') item += texto[i++];
        }
        out << item;
    }
    return out;
}

QStringList itens(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

QListWidget* criaLista(QWidget* pai, const QString& nome, ui::Form* form) {
    auto* l = new QListWidget(pai);
    l->setObjectName(nome);
    form->registerComponent(l);
    return l;
}

// A list under its caption.
QVBoxLayout* comTitulo(QWidget* pai, const QString& titulo, QWidget* lista) {
    auto* l = new QVBoxLayout();
    l->addWidget(new QLabel(titulo, pai));
    l->addWidget(lista, 1);
    return l;
}

}  // namespace

QString CondicaoFiltroSegura(const QString& condicao, const QStringList& colunas, const QStringList& ocupados,
                             db::Params& valores) {
    if (condicao.size() > db::kMaxFilterTextLength)
        recusa(QString::fromUtf8("o texto passa de %1 caracteres (%2): \"%3\"")
                   .arg(db::kMaxFilterTextLength)
                   .arg(condicao.size())
                   .arg(db::echoedText(condicao)));
    const QList<Token> t = separa(condicao);
    return Leitor(t, colunas, ocupados, valores).leTudo();
}

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : ui::Form(owner, "F_FiltroGlobal") {
    setCaption("Filtro");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new ui::Panel(this, "ToolBar1");
    auto* lb = new QHBoxLayout(barra);
    B_OK = CriaBotaoBarra(barra, lb, "B_OK", "&OK", {});
    B_Cancela = CriaBotaoBarra(barra, lb, "B_Cancela", "&Cancela", {});
    lb->addStretch();
    layout->addWidget(barra);
    B_OK->onClick = [this](QObject*) { B_OKClick(); };
    B_Cancela->onClick = [this](QObject*) { setModalResult(ui::mrCancel); };

    PageControl1 = new ui::PageControl(this, "PageControl1");
    layout->addWidget(PageControl1, 1);
    TabSheet1 = PageControl1->addPage("TabSheet1", QString::fromUtf8("Critério de Seleção"));
    TabSheet2 = PageControl1->addPage("TabSheet2", QString::fromUtf8("Classificação"));

    auto* l1 = new QHBoxLayout(TabSheet1);
    ListFieldWhere = criaLista(TabSheet1, "ListFieldWhere", this);
    ListFieldWhere->setSortingEnabled(true);
    l1->addLayout(comTitulo(TabSheet1, QString::fromUtf8("Campos disponíveis"), ListFieldWhere));
    auto* centro = new QVBoxLayout();
    centro->addWidget(new QLabel(QString::fromUtf8("Critério"), TabSheet1));
    MemoWhere = new ui::Memo(TabSheet1, "MemoWhere");
    centro->addWidget(MemoWhere, 1);
    auto* lm = new QHBoxLayout();
    SpeedButton1 = CriaBotaoBarra(TabSheet1, lm, "SpeedButton1", "&Limpar", {});
    SpeedButton2 = CriaBotaoBarra(TabSheet1, lm, "SpeedButton2", "&Restaurar", {});
    centro->addLayout(lm);
    l1->addLayout(centro, 1);
    auto* operadores = new ui::GroupBox(TabSheet1, "GroupBox1", "Operadores");
    // Two rows of operators, so the window fits a 1366-pixel screen with every caption whole.
    auto* linhas = new QVBoxLayout(operadores);
    QHBoxLayout* fileiras[] = {new QHBoxLayout, new QHBoxLayout};
    for (QHBoxLayout* f : fileiras) linhas->addLayout(f);
    struct Botao {
        ui::SpeedButton** b;
        const char* nome;
        const char* texto;
        const char* dica;
    };
    const Botao botoes[] = {{&SpeedButton3, "SpeedButton3", "=", "Igual"},
                            {&SpeedButton6, "SpeedButton6", "<>", "Diferente"},
                            {&SpeedButton14, "SpeedButton14", "<", "Menor"},
                            {&SpeedButton16, "SpeedButton16", ">", "Maior"},
                            {&SpeedButton13, "SpeedButton13", "<=", "Menor ou Igual"},
                            {&SpeedButton15, "SpeedButton15", ">=", "Maior ou Igual"},
                            {&SpeedButton7, "SpeedButton7", "Iniciado por", ""},
                            {&SpeedButton11, "SpeedButton11", "Contendo", ""},
                            {&SpeedButton10, "SpeedButton10", "Finalizado por", ""},
                            {&SpeedButton12, "SpeedButton12", QT_TR_NOOP("Período"), ""},
                            {&SpeedButton9, "SpeedButton9", "E", ""},
                            {&SpeedButton8, "SpeedButton8", "OU", ""},
                            {&SpeedButton4, "SpeedButton4", "(", QT_TR_NOOP("Abre Parênteses")},
                            {&SpeedButton5, "SpeedButton5", ")", QT_TR_NOOP("Fecha Parênteses")}};
    int ordem = 0;
    for (const Botao& b : botoes) {
        QHBoxLayout* fileira = fileiras[ordem++ < 7 ? 0 : 1];
        *b.b = CriaBotaoBarra(operadores, fileira, b.nome, QString::fromUtf8(b.texto), QString::fromUtf8(b.dica));
        AlargaAoTexto(*b.b);
    }
    for (QHBoxLayout* f : fileiras) f->addStretch();
    linhas->addStretch();
    AlargaAoTexto(SpeedButton2);
    l1->addWidget(operadores);

    auto comparacao = [this](const char* prompt, const char* op) {
        return [this, prompt, op](QObject*) { acrescenta(Expressao(QString::fromUtf8(prompt), op)); };
    };
    SpeedButton3->onClick = comparacao("Valor igual a", "=");
    SpeedButton6->onClick = comparacao("Diferente de", "<>");
    SpeedButton14->onClick = comparacao("Menor que", "<");
    SpeedButton16->onClick = comparacao("Maior que", ">");
    SpeedButton13->onClick = comparacao("Menor ou igual a", "<=");
    SpeedButton15->onClick = comparacao("Maior ou igual a", ">=");
    SpeedButton7->onClick = [this](QObject*) { acrescenta(ExpressaoLike(1)); };
    SpeedButton11->onClick = [this](QObject*) { acrescenta(ExpressaoLike(2)); };
    SpeedButton10->onClick = [this](QObject*) { acrescenta(ExpressaoLike(3)); };
    SpeedButton12->onClick = [this](QObject*) { Periodo(); };
    SpeedButton9->onClick = [this](QObject*) { acrescenta(" AND "); };
    SpeedButton8->onClick = [this](QObject*) { acrescenta(" OR "); };
    SpeedButton4->onClick = [this](QObject*) { acrescenta(" ( "); };
    SpeedButton5->onClick = [this](QObject*) { acrescenta(" ) "); };
    SpeedButton1->onClick = [this](QObject*) { MemoWhere->clear(); };
    SpeedButton2->onClick = [this](QObject*) { MemoWhere->setText(StrWhere); };

    auto* l2 = new QHBoxLayout(TabSheet2);
    ListFieldOrder = criaLista(TabSheet2, "ListFieldOrder", this);
    ListFieldOrder->setSortingEnabled(true);
    l2->addLayout(comTitulo(TabSheet2, QString::fromUtf8("Campos disponíveis"), ListFieldOrder));
    auto* meio = new QVBoxLayout();
    B_adiciona = new ui::SpeedButton(TabSheet2, "B_adiciona", "&Adiciona >>");
    B_Remove = new ui::SpeedButton(TabSheet2, "B_Remove", "<< &Remove");
    ckDesc = new ui::CheckBox(TabSheet2, "ckDesc", "Decrescente");
    meio->addWidget(B_adiciona);
    meio->addWidget(B_Remove);
    meio->addWidget(ckDesc);
    l2->addLayout(meio);
    ListFieldOrderSelect = criaLista(TabSheet2, "ListFieldOrderSelect", this);
    l2->addLayout(comTitulo(TabSheet2, "Classificar por", ListFieldOrderSelect));
    B_adiciona->onClick = [this](QObject*) { B_adicionaClick(); };
    B_Remove->onClick = [this](QObject*) { B_RemoveClick(); };
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
            [this] { ui::guard(ListFieldOrder, [this] { B_adicionaClick(); }); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
            [this] { ui::guard(ListFieldOrderSelect, [this] { B_RemoveClick(); }); });

    Query1 = new db::Query(db::defaultDatabase());
    Query1->objectName = "Query1";
    registerDataSet(Query1);
    finishCreate();
}

TF_FiltroGlobal::~TF_FiltroGlobal() { delete Query1; }

QString TF_FiltroGlobal::ordemCommaText() const { return commaText(itens(ListFieldOrderSelect)); }

void TF_FiltroGlobal::setOrdemCommaText(const QString& texto) {
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(leCommaText(texto));
}

QString TF_FiltroGlobal::campoSelecionado() const {
    QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TF_FiltroGlobal::acrescenta(const QString& texto) {
    if (!texto.isEmpty()) MemoWhere->setText(MemoWhere->text() + texto);
}

QString TF_FiltroGlobal::formataValor(const QString& valor) {
    db::Field* f = MTable ? MTable->findField(campoSelecionado()) : nullptr;
    const db::FieldType t = f ? f->dataType() : db::FieldType::String;
    if (t == db::FieldType::Date || t == db::FieldType::DateTime || t == db::FieldType::Time) {
        QDate d = QDate::fromString(valor.trimmed(), "dd/MM/yyyy");
        if (!d.isValid()) d = QDate::fromString(valor.trimmed(), "d/M/yyyy");
        if (!d.isValid()) {
            ui::showMessage(QString::fromUtf8("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), ui::MessageKind::Error);
            ui::silentAbort();
        }
        return "TO_DATE('" + d.toString("dd/MM/yyyy") + "', 'DD-MM-YYYY')";
    }
    if (t == db::FieldType::String || t == db::FieldType::Memo || t == db::FieldType::Unknown) {
        QString v = valor;
        return "'" + v.replace('\'', "''") + "'";
    }
    return valor;
}

QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    const QString valor = ui::inputBox(titulo, {}, {});
    if (campoSelecionado().isEmpty()) {
        ui::showMessage(QString::fromUtf8("Selecione um campo disponível!"), ui::MessageKind::Error);
        return {};
    }
    if (valor.isEmpty()) return {};
    return " " + NomeCampoSQL(campoSelecionado()) + " " + operador + " " + formataValor(valor);
}

QString TF_FiltroGlobal::ExpressaoLike(int modo) {
    if (campoSelecionado().isEmpty()) throw std::runtime_error("Nenhum campo foi selecionado !");
    static const char* nomes[] = {"Iniciado por", "Contendo", "Finalizado por"};
    const QString valor = ui::inputBox(nomes[qBound(1, modo, 3) - 1], {}, {});
    if (valor.isEmpty()) return {};
    QString v = valor.trimmed();
    v.replace('\'', "''");
    const QString padrao = modo == 1 ? v + "%" : modo == 2 ? "%" + v + "%" : "%" + v;
    return " " + NomeCampoSQL(campoSelecionado()) + " like '" + padrao + "'";
}

void TF_FiltroGlobal::Periodo() {
    if (campoSelecionado().isEmpty()) {
        ui::showMessage(QString::fromUtf8("Selecione um campo disponível!"), ui::MessageKind::Error);
        return;
    }
    const QString inicial = ui::inputBox("Valor Inicial", {}, {});
    const QString final_ = ui::inputBox("Valor Final", {}, {});
    acrescenta(" " + NomeCampoSQL(campoSelecionado()) + " BETWEEN " + formataValor(inicial) + " AND " +
               formataValor(final_));
}

void TF_FiltroGlobal::B_adicionaClick() {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected()) return;
    const QString campo = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? campo + " desc" : campo);
}

void TF_FiltroGlobal::B_RemoveClick() {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected()) return;
    QString campo = item->text();
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    if (campo.endsWith(" desc")) campo.chop(5);
    ListFieldOrder->addItem(campo);
}

QString TF_FiltroGlobal::Filtro(db::Query& MTable_, bool Oculto) {
    MTable = &MTable_;
    ParametersValues = MTable_.params();
    ParametersCount = ParametersValues.count();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(MTable_.fieldNames());
    ListFieldOrder->clear();
    const QStringList escolhidos = itens(ListFieldOrderSelect);
    for (const QString& campo : MTable_.fieldNames())
        if (!escolhidos.contains(campo) && !escolhidos.contains(campo + " desc")) ListFieldOrder->addItem(campo);
    StrWhere = MemoWhere->text();
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    if (showModal() == ui::mrOk) return ResultCommand;
    return MTable_.sql().text();
}

void TF_FiltroGlobal::B_OKClick() {
    const auto erro = [](const QString& mensagem) {
        ui::showMessage(QString::fromUtf8("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                            mensagem,
                        ui::MessageKind::Error);
        ui::silentAbort();
    };
    // The parameters of the browse query that the base text and the extra condition use, then the literals
    // of the user's condition. The literals of an earlier filter are not carried over, so the same
    // condition gives the same text again.
    const QStringList proprios = db::parseParameterNames(SQL_MAINTABLE + "\n" + CONDICAO_EXTRA);
    db::Params valores;
    for (const db::Param& p : MTable->params())
        if (proprios.contains(p.name(), Qt::CaseInsensitive)) valores.add(p.name(), p.value(), p.dataType());
    QString memo = MemoWhere->text().trimmed();
    if (!memo.isEmpty()) {
        try {
            memo = CondicaoFiltroSegura(memo, MTable->fieldNames(), proprios, valores);
        } catch (const std::runtime_error& e) {
            erro(ui::exceptionText(e));
        }
    }
    const QString extra = CONDICAO_EXTRA.trimmed();
    QString condicao;
    if (!memo.isEmpty() && !extra.isEmpty())
        condicao = "(" + memo + ") AND (" + extra + ")";
    else if (!memo.isEmpty())
        condicao = "(" + memo + ")";
    else if (!extra.isEmpty())
        condicao = "(" + extra + ")";
    const QString base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    QString ordem;
    if (ListFieldOrderSelect->count() > 0) {
        QString lista = ordemCommaText().trimmed();
        static const QRegularExpression desc(" (desc)\"", QRegularExpression::CaseInsensitiveOption);
        lista.replace(desc, "\" \\1");
        ordem = QString("/* Clausula ORDER BY */") + " order by " + lista;
    }
    const QString teste =
        base + (condicao.isEmpty() ? " where 1 = 0" : " where " + condicao.trimmed() + " and 1 = 0") + ordem;
    const QString resultado = base + (condicao.isEmpty() ? QString() : " where " + condicao.trimmed()) + ordem;
    try {
        Query1->close();
        Query1->setSql(teste);
        for (const db::Param& p : valores)
            if (db::Param* alvo = Query1->params().find(p.name())) *alvo = p;
        Query1->open();
        Query1->close();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        erro(ui::exceptionText(e));
    }
    ResultCommand = resultado;
    ParametersValues = valores;
    ParametersCount = valores.count();
    setModalResult(ui::mrOk);
}
