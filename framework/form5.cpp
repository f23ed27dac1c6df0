#include "framework/form5.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSet>
#include <QTextEdit>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/component.h"
#include "platform/ui/helpers.h"
#include "platform/ui/menu.h"

namespace {

// Seals written by any module are read by the others, so every installation that shares a database must
// keep the same key; changing it makes the stored seals unreadable.
const QString kChavePadrao = QStringLiteral("<RHtUVQcD~{M;pg0TM|<kxpdzPaEMM1ZA7>|^V0Fh.HVJWD");

QString chave(const QString& parteChamador) {
    const QString k =
        parteChamador + korva::setting(QStringLiteral("scrambler/key"), kChavePadrao).toString();
    // Every scrambled character must fit two hexadecimal digits, so the key's codes must stay below 256.
    bool valida = !k.isEmpty();
    for (QChar c : k) valida = valida && c.unicode() < 256;
    if (!valida) throw std::runtime_error("Chave de cifragem inválida.");
    return k;
}

QString hex2(int valor) { return QStringLiteral("%1").arg(valor, 2, 16, QLatin1Char('0')).toUpper(); }

int valorHex(const QString& texto, qsizetype posicao) {
    const QString par = texto.mid(posicao, 2);
    int valor = 0;
    for (QChar c : par) {
        const int digito = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digito < 0) {
            valor = -1;
            break;
        }
        valor = valor * 16 + digito;
    }
    if (par.size() != 2 || valor < 0)
        throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(par).toStdString());
    return valor;
}

}  // namespace

QString CifraTexto(const QString& modo, const QString& texto, const QString& parteChamador) {
    if (modo != u"E" && modo != u"D") return {};
    const QString k = chave(parteChamador);
    const qsizetype tamanhoChave = k.size();
    qsizetype p = 0;  // key position, from 1 once advanced
    const auto codigoChave = [&]() {
        p = p < tamanhoChave ? p + 1 : 1;
        return int(k[p - 1].unicode());
    };

    QString saida;
    if (modo == u"E") {
        // A chain that reaches offset 255 right before a character 255 cannot be read back (the sum wraps to
        // 0 and reads back as character 0), so such a text is scrambled again from another starting offset;
        // the stored form stays the one every reader knows.
        // Character 0 reads back as 255 whatever the offset; that is the known form and is kept.
        QString esperado = texto;
        esperado.replace(QChar(0), QChar(255));
        const int inicio = int(QRandomGenerator::global()->bounded(256));
        for (int tentativa = 0; tentativa < 256; ++tentativa) {
            int o = (inicio + tentativa) % 256;
            p = 0;
            saida = hex2(o);
            for (QChar c : texto) {
                const int v = ((o + c.unicode()) % 255) ^ codigoChave();
                saida += hex2(v);
                o = v;
            }
            if (texto.isEmpty() || CifraTexto(QStringLiteral("D"), saida, parteChamador) == esperado)
                break;
        }
        return saida;
    }

    int o = valorHex(texto, 0);
    qsizetype i = 2;  // from 0: the first pair after the offset
    do {
        const int c = valorHex(texto, i);
        const int d = c ^ codigoChave();
        saida += QChar(char16_t(d > o ? d - o : d + 255 - o));
        o = c;
        i += 2;
    } while (i + 1 < texto.size());
    return saida;
}

QStringList SeparaTexto(const QString& texto, const QString& separadores) {
    QString s = texto;
    s.remove(QStringLiteral("\r\n"));
    s.remove(u'\r');
    s.remove(u'\n');
    QStringList partes;
    if (s.isEmpty()) return partes;
    QString parte;
    for (QChar c : s) {
        if (separadores.contains(c)) {
            partes << parte;
            parte.clear();
        } else {
            parte += c;
        }
    }
    partes << parte;
    return partes;
}

TF_Single_Form5::TF_Single_Form5(QWidget* owner, const QString& name) : TF_Global_Form5(owner, name) {
    montaJanelaSimples(*this, "Fechar a tela", "&Sair");
    // Glyph above the caption.
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

TF_Single_Form5::~TF_Single_Form5() { runDestroy(); }

void TF_Single_Form5::B_SairClick(QObject*) { closeForm(); }

void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->click(); }

void TF_Single_Form5::FormCreate() { formCreateBase(); }

void TF_Single_Form5::FormShow() { formShowBase(*this); }

void TF_Single_Form5::FormDestroy() { formDestroyBase(); }

void TF_Single_Form5::FormKeyPress(QChar& key) { teclaEnterBase(*this, key, true); }

namespace {

bool ehComponente(QWidget* w) {
    ui::Form* f = ui::ownerForm(w);
    return f && f->componentList().contains(w);
}

// The controls a container holds, as the windows see them: its components, looking through the widgets
// that only carry a layout or a widget's own inner parts (a tab control's page stack, scroll bars).
QList<QWidget*> controlesFilhos(QWidget* container) {
    QList<QWidget*> out;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (ehComponente(w)) out << w;
        else out << controlesFilhos(w);
    }
    return out;
}

bool ehEdicao(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

void defineSomenteLeitura(QWidget* w, bool somenteLeitura) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(somenteLeitura);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(somenteLeitura);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setReadOnly(somenteLeitura);
    else {
        // Combos and radio groups have no read-only state of their own: they stop taking clicks.
        w->setProperty("readOnly", somenteLeitura);
        w->setAttribute(Qt::WA_TransparentForMouseEvents, somenteLeitura);
    }
}

}  // namespace

void HabilitaControles(QWidget* container, bool enable) {
    static const QSet<QString> habilitaveis = {
        "TButton", "TBitBtn", "TSpeedButton", "TRadioGroup", "TCheckBox", "TDBCheckBox", "TcxRadioGroup",
        "TcxDBRadioGroup", "TDBRadioGroup", "TcxDateEdit", "TcxDBDateEdit", "TDateEdit", "TDBDateEdit",
        "TDBLookupComboBox", "TcxGrid", "TcxGridDBTableView", "TcxDBCheckBox", "TcxDBSpinEdit"};
    for (QWidget* w : controlesFilhos(container)) {
        if (!controlesFilhos(w).isEmpty()) HabilitaControles(w, enable);
        const QString classe = ui::className(w);
        if (classe == u"TEdit" || classe == u"TDBEdit") defineSomenteLeitura(w, !enable);
        else if (ehEdicao(w) || habilitaveis.contains(classe)) w->setEnabled(enable);
    }
}

void HabilitaEdicao(QWidget* container, int mode) {
    static const QSet<QString> habilitaveis = {"TButton",   "TBitBtn",     "TSpeedButton", "TRadioGroup",
                                               "TCheckBox", "TDBCheckBox", "TcxRadioGroup"};
    static const QSet<QString> campos = {"TcxDateEdit",      "TcxDBDateEdit",  "TDateEdit", "TDBDateEdit",
                                         "TDBLookupComboBox", "TcxDBCalcEdit", "TDBComboBox"};
    for (QWidget* w : controlesFilhos(container)) {
        if (controlesFilhos(w).size() >= 2) {
            HabilitaEdicao(w, mode);
            continue;
        }
        const QString classe = ui::className(w);
        if (ehEdicao(w) || campos.contains(classe)) HabilitaCampo(w, mode != 0);
        else if (habilitaveis.contains(classe)) w->setEnabled(mode == 1);
        else if (classe == u"TcxDBRadioGroup") defineSomenteLeitura(w, mode == 0);
    }
}

void HabilitaCampo(QWidget* control, bool enable) {
    static const QSet<QString> classes = {"TEdit",         "TDBEdit",          "TMemo",       "TDBMemo",
                                          "TcxDateEdit",   "TcxDBDateEdit",    "TDBDateEdit", "TDBLookupComboBox",
                                          "TcxDBCalcEdit", "TDBComboBox",      "TcxDBMemo"};
    if (!control) return;
    const QString classe = ui::className(control);
    if (!classes.contains(classe)) return;
    const bool memoCx = classe == u"TcxDBMemo";
    const bool memo = classe == u"TMemo" || classe == u"TDBMemo";
    if (enable) {
        if (!memoCx) control->setEnabled(true);
        defineSomenteLeitura(control, false);
        if (!memoCx) control->setFocusPolicy(Qt::StrongFocus);
        ui::setColor(control, Qt::white);
    } else {
        defineSomenteLeitura(control, true);
        if (memo) control->setFocusPolicy(Qt::StrongFocus);
        else if (!memoCx) control->setFocusPolicy(Qt::ClickFocus);
        ui::setColor(control, ui::stringToColor("clMenu"));
    }
}

void HabilitaCampoWin(QWidget* control, bool enable) { HabilitaCampo(control, enable); }

void OrganizaToolBar(QWidget* bar) {
    const QList<QWidget*> controles = controlesFilhos(bar);
    int posicao = 0;
    for (int valor = 0; valor < controles.size(); ++valor) {
        for (QWidget* c : controles) {
            if (ui::tag(c) != valor) continue;
            if (!c->isHidden()) {
                c->move(posicao, c->y());
                posicao += c->width();
            }
            break;
        }
    }
}

void FocaControle(QWidget* control) {
    if (!control) return;
    QList<QWidget*> niveis;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) niveis.prepend(w);
    auto* form = qobject_cast<ui::Form*>(control->window());
    for (QWidget* w : niveis) {
        if (auto* pagina = qobject_cast<ui::TabSheet*>(w)) pagina->pageControl()->setActivePage(pagina);
        const bool podeFocar = w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisibleTo(w->window());
        if (!podeFocar) continue;
        if (form) form->setActiveControl(w);
        else w->setFocus(Qt::OtherFocusReason);
    }
}

void FechaQuerys(ui::Form* form) {
    for (db::Query* q : form->dataSets())
        if (q->active()) q->close();
}

int HexParaCor(const QString& texto) { return ui::colorToInt(ui::hexParaCor(texto)); }

QVariant IIf(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}
