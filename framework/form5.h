#pragma once
// The newer single window every plain dialog derives from, and the routines the windows share: enabling
// and disabling input controls, placing tool-bar buttons, focusing a control on its tab page, closing a
// window's queries, colours, the text scrambler that keeps the homologation seal of the bank-slip
// settings from being read or edited by eye, and the splitting routine the seal comparison uses.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "framework/global_form5.h"

// Tool bar, a close button bound to Esc, and Enter moving to the next control (a multi-line text and the
// table views keep Enter; in a data grid it moves to the next column).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr, const QString& name = "F_Single_Form5");
    // A derived window that extends FormDestroy calls runDestroy() from its own destructor.
    ~TF_Single_Form5() override;

    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    // Derived windows extend a handler by calling the inherited one first.
    virtual void B_SairClick(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormDestroy();
    virtual void FormKeyPress(QChar& key);
};

// Input controls inside `container` (walking into inner containers first): plain and data-aware edits
// become read-only or editable; other edits, buttons, radio groups, check boxes, date edits, lookup
// combos, grids and spin edits are enabled or disabled; anything else is left alone.
void HabilitaControles(QWidget* container, bool enable);
// The same by mode (1 edit, 0 read only), edits going through HabilitaCampo. A container of two or more
// controls is walked instead of handled; an editor holding a single inner control is handled itself.
void HabilitaEdicao(QWidget* container, int mode);
// One edit control: enabled, editable, a tab stop and white; or read-only, out of the tab order (memos
// stay reachable with Tab) and in the menu colour. Only the edit classes windows lock this way are touched.
void HabilitaCampo(QWidget* control, bool enable);
void HabilitaCampoWin(QWidget* control, bool enable);
// Places the visible controls of a tool bar left to right by Tag (0, 1, ... up to the number of controls
// less one); controls with other tags and invisible ones do not move.
void OrganizaToolBar(QWidget* bar);
// Shows the tab pages that hold `control` and focuses it (each level that can take the focus on the way).
void FocaControle(QWidget* control);
// Closes every open query the window owns.
void FechaQuerys(ui::Form* form);
// "RRGGBB" -> the colour value red + green * 256 + blue * 65536; a pair that is not hexadecimal raises.
int HexParaCor(const QString& texto);
QVariant IIf(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

// Mode "E" scrambles `texto` into hexadecimal digits (two for a random starting offset, two per character);
// mode "D" turns such digits back into the text. Any other mode gives an empty text. The key is
// `parteChamador` followed by the installation's scrambler key (setting "scrambler/key"), which must be the
// same in every module that reads the stored seals. This is no cipher: it only hides the text from the eye.
// Mode "D" raises on text that is not hexadecimal or shorter than four characters.
QString CifraTexto(const QString& modo, const QString& texto, const QString& parteChamador);

// Drops every line break of `texto`, then splits it at each character of `separadores`, keeping empty
// parts (also the one after a trailing separator). An empty text gives no parts.
QStringList SeparaTexto(const QString& texto, const QString& separadores);
