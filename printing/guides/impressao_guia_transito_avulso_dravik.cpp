// The stand-alone Dravik transit guide: the items and fields typed in the stand-alone window, fifteen item
// rows a sheet from row 12, the observation in chunks of 126 characters, and the data block on rows 27 to 39.
#include <QDate>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_compacta.h"
#include "printing/guides/layouts_guia.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
// Items take rows 12 to 26, directly above the data block's first row, 27.
constexpr int kPrimeira = 12, kCapacidade = 15, kPedaco = 126;

// Items come from the window's query and the data block from its edit fields. The cursor gathers
// the totals as items are printed, so bloco shows what it holds when the sheet is closed.
class AvulsoDravik {
  public:
    // Sheets closed by the cursor get the place name; the one closed by hand in imprime does not.
    explicit AvulsoDravik(TF_CertificadoInspecaoAvulsa& j)
        : j_(j), p_(*j.RDprint1), c_(p_, kPrimeira, kCapacidade, [this] { bloco(true); }) {}

    void imprime() {
        db::Query& q = *j_.Q_Certificado_Avulsa;
        q.first();
        while (!q.eof()) {
            c_.quebraSeCheia();
            p_.ImpF(c_.linha, 5, q.fieldByName("DESCRICAO").asString(), kComp);
            p_.ImpF(c_.linha, 76, peso(q.fieldByName("PESO").asFloat()), kComp);
            p_.ImpF(c_.linha, 96, quantidade(q.fieldByName("VOLUME").asFloat()), kComp);
            p_.ImpF(c_.linha, 115, q.fieldByName("NATUREZA").asString(), kComp);
            // soma takes the quantity first and the weight second, the reverse of the printed
            // order.
            c_.soma(q.fieldByName("VOLUME").asFloat(), q.fieldByName("PESO").asFloat());
            q.next();
            ++c_.linha;
        }
        // An empty memo on a full sheet needs no closing line, so no new sheet is started for it.
        if (!j_.Memo1->lines().isEmpty() || !c_.cheia()) {
            // A full sheet before the closing line ends without the place name.
            if (c_.cheia()) {
                // Closed by hand because the cursor's own break would call bloco(true).
                bloco(false);
                c_.novaFolha();
            }
            if (c_.linha != kPrimeira) p_.ImpF(c_.linha++, 5, ReplicaCaractere('*', 74), report::Style::normal);
        }
        const QString memo = j_.Memo1->text().trimmed();
        // The label is added to a memo with text only, so an empty one leaves the buffer empty and
        // the loop below merely fills the remaining rows.
        QString buffer = memo.isEmpty() ? memo : "OBS:" + memo;
        // 12 + 15 - 1 = 26 is the first row the observation may not use, one row less than the
        // items have.
        const int limite = kPrimeira + kCapacidade - 1;  // the observation's rows end at row 25
        if (c_.linha < limite)
            while (!buffer.isEmpty() || c_.linha < limite) {
                // Text left over at row 26 closes the sheet and goes on in the next one. The loop
                // ends once the buffer is empty and the rows before the limit are filled, so it
                // relies on tiraPedacoX shortening the buffer.
                c_.quebraEm(limite);
                p_.ImpF(c_.linha++, 5, removerQuebrasLinhaAvulso(&j_, guia::tiraPedacoX(buffer, kPedaco)), kComp);
            }
        bloco(true);
    }

  private:
    void bloco(bool comCidade) {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        imp(27, 18, j_.Edit8->text());
        imp(27, 58, j_.Edit9->text());
        imp(27, 76, peso(c_.peso));
        imp(27, 96, quantidade(c_.quantidade));
        imp(27, 122, j_.Edit10->text() + " " + j_.Edit11->text());
        imp(29, 28, j_.Edit12->text());
        imp(29, 84, remetente_);
        imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
        imp(31, 84, consignatario_);
        imp(32, 35, j_.Edit14->text());
        imp(32, 86, embarcador_);
        imp(34, 33, j_.Edit3->text());
        imp(34, 84, destino_);
        imp(35, 35, j_.Edit5->text());
        // Edit14 is used twice, on row 32 and here after the slash.
        imp(35, 84, j_.Edit6->text() + " / " + j_.Edit14->text());
        imp(37, 74, j_.Edit7->text());
        if (comCidade) imp(39, 72, j_.Q_Empresa->fieldByName("DESCRICAO_CIDADE").asString());
        // The guide carries the server's date, asked for again at each block; the window's fields
        // have no part in it.
        const QDate hoje = db::serverToday();
        imp(39, 98, hoje.toString("dd"), report::Style::normal);
        imp(39, 110, MesExtenso(hoje.month()), report::Style::normal);
        imp(39, 128, hoje.toString("yyyy"), report::Style::normal);
    }

    TF_CertificadoInspecaoAvulsa& j_;
    report::TextPrinter& p_;
    guia::CursorPagina c_;
    // Copied once when the object is built, while bloco reads the other edits anew for each sheet.
    // These initialisers use j_, which must therefore stay declared first.
    const QString consignatario_ = j_.Edit2->text(), destino_ = j_.Edit4->text(), remetente_ = j_.Edit13->text(),
                  embarcador_ = j_.Edit15->text();
};

}  // namespace

// Both pointer levels are followed without a test, so the caller must pass an existing window.
void imprimirGuiaAvulsoDravik(TF_CertificadoInspecaoAvulsa** janela) { AvulsoDravik(**janela).imprime(); }
