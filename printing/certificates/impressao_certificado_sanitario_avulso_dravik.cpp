// The Dravik plant's stand-alone certificate: the items typed in the stand-alone window, twelve a page, the
// memo after them and the empty lines filled with "X"; every value of the closing block is a typed text.
#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
// Twelve lines from row 11 end at row 22, above the block that begins on row 24.
constexpr int kPrimeira = 11, kCapacidade = 12, kLargura = 126;

// One run of the certificate: imprime() fills the line area and bloco() prints the fixed-position
// fields, both at a break and at the end. The page position and the sums live in the members, so
// an object is meant for a single call of imprime().
class AvulsoDravik {
  public:
    explicit AvulsoDravik(TF_CertificadoInspecaoAvulsa* j) : j_(j), p_(*j->RDprint1), q_(*j->Q_Certificado_Avulsa) {}

    void imprime() {
        QString obs = j_->Memo1->text().trimmed();
        q_.first();
        // These four texts are read once, before the first line, so that every page of the
        // certificate repeats the same values.
        consignatario_ = j_->editConsignatario->text();
        destino_ = j_->editDestino->text();
        remetente_ = j_->editRemetente->text();
        embarcador_ = j_->editEmbarcador->text();
        while (!q_.eof()) {
            quebraSeCheia();
            p_.ImpF(linha_, 9, q_.fieldByName("DESCRICAO").asString(), kComp);
            p_.ImpF(linha_, 76, peso(q_.fieldByName("PESO").asFloat()), kComp);
            p_.ImpF(linha_, 97, quantidade(q_.fieldByName("VOLUME").asFloat(), 10), kComp);
            p_.ImpF(linha_, 110, q_.fieldByName("NATUREZA").asString(), kComp);
            volume_ += q_.fieldByName("VOLUME").asFloat();
            peso_ += q_.fieldByName("PESO").asFloat();
            q_.next();
            // Keeps the item's row for "CONTINUA..." and moves on to the next free row.
            ultima_ = linha_++;
        }
        // Twelve items leave linha_ at 23, and 23 - 11 is the capacity, so the page is closed
        // here. The new page then starts without the asterisk line, as linha_ is back at 11.
        quebraSeCheia();
        if (linha_ != kPrimeira) p_.ImpF(linha_++, 9, ReplicaCaractere('*', 73), report::Style::normal);
        if (linha_ - kPrimeira < kCapacidade) {
            // The loop prints the memo and then goes on until the page is full. With three items
            // and a memo of 130 characters, the asterisks take row 14, the memo rows 15 and 16,
            // and lines of "X" rows 17 to 22.
            while (obs.size() > 1 || linha_ - kPrimeira < kCapacidade) {
                quebraSeCheia();
                // Padding to the full width closes the free end of the memo's last line; once the
                // memo is used up, the same step makes a whole line of "X".
                if (obs.size() < kLargura) obs += ReplicaTexto("X", kLargura - int(obs.size()));
                p_.ImpF(linha_++, 9, removerQuebrasLinhaAvulso(j_, obs.left(kLargura).trimmed()), kComp);
                obs.remove(0, kLargura);
            }
        }
        bloco();
    }

  private:
    void quebraSeCheia() {
        // Does nothing until the twelve lines are used, so it can be called before any line.
        if (linha_ - kPrimeira != kCapacidade) return;
        bloco();
        linha_ = kPrimeira;
        // Uses ultima_ and not linha_, which has already been set back for the next page.
        p_.ImpF(ultima_, 124, QStringLiteral("CONTINUA..."), kComp);
        p_.Novapagina();
        // Cleared after bloco() has printed them, so weight and volume are totals of the page and
        // not of the certificate.
        volume_ = peso_ = 0;
    }

    void bloco() {
        const TF_CertificadoInspecaoAvulsa& j = *j_;
        p_.ImpF(24, 22, j.editNotaFiscal->text(), kComp);
        p_.ImpF(24, 52, j.editSerie->text(), kComp);
        p_.ImpF(24, 76, peso(peso_), kComp);
        p_.ImpF(24, 97, quantidade(volume_, 10), kComp);
        p_.ImpF(24, 116, j.editGrau1->text() + " " + j.editGrau2->text(), kComp);
        p_.ImpF(26, 86, remetente_, kComp);
        p_.ImpF(27, 86, consignatario_, kComp);
        p_.ImpF(28, 36, j.editEstabelecimentoOrigem->text(), kComp);
        p_.ImpF(28, 86, embarcador_, kComp);
        p_.ImpF(29, 29, j.editMeioTransporte->text(), kComp);
        p_.ImpF(29, 86, destino_, kComp);
        p_.ImpF(30, 30, j.editHoraLacre->text(), kComp);
        p_.ImpF(30, 86, j.editNumeroLacre->text() + " / " + j.editEstabelecimentoOrigem->text(), kComp);
        p_.ImpF(31, 61, j.editVias->text(), kComp);
        // The date is the server's current day at printing, not a typed value.
        const QDate hoje = db::serverToday();
        p_.ImpF(34, 76, hoje.toString("dd"), report::Style::normal);
        p_.ImpF(34, 86, MesExtenso(hoje.month()), report::Style::normal);
        p_.ImpF(34, 126, hoje.toString("yy"), report::Style::normal);
    }

    TF_CertificadoInspecaoAvulsa* j_;
    report::TextPrinter& p_;
    db::Query& q_;
    int linha_ = kPrimeira, ultima_ = 0;
    double volume_ = 0, peso_ = 0;
    QString consignatario_, destino_, remetente_, embarcador_;
};

}  // namespace

void imprimirCertificadoAvulsoDravik(TF_CertificadoInspecaoAvulsa** janela) { AvulsoDravik(*janela).imprime(); }
