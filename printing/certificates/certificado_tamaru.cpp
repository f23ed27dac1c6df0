/*
 * Prints one certificate from the window's report query on one of two forms; the flag `para` picks
 * the printer, the page capacity, the columns and the layout of the closing block. One object
 * serves one run: imprime() moves linha_ down the page through the items, the asterisk line and
 * the observation, while quebra() closes a full page with bloco() and starts the next. The sender,
 * shipper, consignee and date are settled before the item loop, because bloco() already needs them
 * at the first break.
 */
#include "printing/certificates/certificado_tamaru.h"

#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr report::Styles kNormal = report::Style::normal;
// First item row; every capacity check counts from here.
constexpr int kPrimeira = 15;

class Tamaru {
  public:
    // The capacities end the item area just above the closing block: 15 + 10 gives rows 15 to 24
    // with the block from row 25, and 15 + 14 gives rows 15 to 28 with the block from row 30.
    Tamaru(TF_CertificadoInspecao* j, bool para)
        : j_(j), para_(para), p_(para ? *j->RDprint2 : *j->RDprint1), capacidade_(para ? 14 : 10) {}

    void imprime() {
        j_->RDprint2->FonteTamanhoPadrao = report::Cpp::S17cpp;
        db::Query& r = *j_->Q_Relatorio;
        r.first();
        const QString sif = coluna(*j_, "SIF_EMPRESA");
        remetente_ = sif + " - " + textoOuColuna(j_->edit_remetente->text(), coluna(*j_, "REMETENTE"), true);
        embarcador_ = sif + " - " + textoOuColuna(j_->edit_embarcador->text(), coluna(*j_, "REMETENTE"), true);
        const QString consignatario = j_->edit_consignatario->text().trimmed();
        consignatario_ = consignatario.isEmpty() ? coluna(*j_, "CONSIGNATARIO") : consignatario;
        // A typed date wins; otherwise the date comes from the report's first row, so r.first()
        // has to come before this.
        emissao_ = j_->edit_data_emissao->dateValue() > 0 ? j_->edit_data_emissao->date()
                                                          : r.fieldByName("data_emissao").asDateTime().date();
        const int c0 = para_ ? 4 : 6;
        while (!r.eof()) {
            // The check stands before the line and not after it, so a page filled exactly by the
            // last item does not open an empty one.
            if (cheia()) quebra(true);
            p_.ImpF(linha_, c0, coluna(*j_, "DESCRICAO"), kComp);
            p_.ImpF(linha_, para_ ? 66 : 68, peso(colunaNumero(*j_, "PESO")), kComp);
            p_.ImpF(linha_, para_ ? 85 : 92, quantidade(colunaNumero(*j_, "QUANTIDADE"), 10), kComp);
            p_.ImpF(linha_, para_ ? 108 : 110, coluna(*j_, "NATUREZA_VOLUME"), kComp);
            quantidade_ += colunaNumero(*j_, "QUANTIDADE");
            peso_ += colunaNumero(*j_, "PESO");
            r.next();
            // ultima_ remembers the row of the last item for "CONTINUA...", while linha_ moves to
            // the next free row.
            ultima_ = linha_++;
            ajustarConsignatarioDestino(j_);
        }
        const QString obs =
            (j_->Memo1->text() + " " + j_->Q_Pedidos->fieldByName("OBSERVACAO_CERTIFICADO").asString()).trimmed();
        // The two forms ask different things here: with `para` the joined observation counts,
        // otherwise just the lines of Memo1.
        const bool separador = para_ ? !obs.isEmpty() : !j_->Memo1->lines().isEmpty();
        // With no observation a full page gets no asterisk line, since that line alone would force
        // a new page. Ten items on the ten-line form leave linha_ at 25, and 25 - 15 < 10 is
        // false.
        if (separador || linha_ - kPrimeira < capacidade_) {
            if (cheia()) quebra(false);
            // After a break linha_ is back on the first row, where there are no items above to
            // separate, so the asterisks are left out.
            if (linha_ != kPrimeira) p_.ImpF(linha_++, c0, ReplicaCaractere('*', 73), kNormal);
        }
        if (!para_) {
            // Every piece of 126 characters; a lone character left over is printed on a line of its own.
            QString resto = obs;
            // An observation of 300 characters takes three lines, of 126, 126 and 48 characters;
            // the loop ends once the rest is blank.
            while (!resto.trimmed().isEmpty()) {
                if (cheia()) quebra(false);
                p_.ImpF(linha_++, c0, removerQuebrasLinha(j_, resto.left(126).trimmed()), kComp);
                resto.remove(0, 126);
            }
        } else {
            // Each pair holds the length the text must exceed and the start of the piece. With 260
            // characters all three pieces are printed, the last one of 8; with exactly 252 the
            // third is skipped.
            for (const auto& [limite, inicio] : {std::pair{1, 0}, {126, 126}, {252, 252}}) {
                if (obs.size() <= limite) break;
                // Set before the capacity check, because a break on the next line runs bloco(),
                // which picks the shipper by this flag.
                terceiraPeca_ = inicio == 252;
                if (cheia()) quebra(false);
                p_.ImpF(linha_++, c0, removerQuebrasLinha(j_, obs.mid(inicio, 126).trimmed()), kComp);
                if (terceiraPeca_) p_.ImpF(linha_++, c0, j_->edGrau1->text() + " " + j_->edGrau2->text(), kComp);
            }
        }
        p_.ImpF(linha_, c0, "Temp.: " + j_->edGrau1->text() + " " + j_->edGrau2->text(), kComp);
        bloco(true, false);
    }

  private:
    bool cheia() const { return linha_ - kPrimeira == capacidade_; }

    // `noLaco`: a break among the item lines (the boarding point may then come from its transfer edit).
    void quebra(bool noLaco) {
        // The block goes out before Novapagina(), while the full page is still the current one,
        // and before the sums are cleared.
        bloco(false, noLaco);
        // ultima_ moves with items alone, so a break among the observation lines still uses the
        // last item's row.
        p_.ImpF(ultima_, para_ ? 122 : 124, QStringLiteral("CONTINUA..."), kComp);
        p_.Novapagina();
        linha_ = kPrimeira;
        // The sums restart here, so a total in the block covers the items since the last break.
        quantidade_ = peso_ = 0;
    }

    // `final` is true just for the closing call in imprime(). With `split` the texts typed in the
    // window replace the sender, shipper, origin and similar values.
    void bloco(bool final, bool noLaco) {
        const TF_CertificadoInspecao& j = *j_;
        const bool split = j.CheckBox2->isChecked();
        const QString diversos = QStringLiteral("DIVERSOS");
        if (!para_) {
            p_.ImpF(25, 22, coluna(j, "NOTAS"), kComp);
            p_.ImpF(25, 52, j.edSerie->text(), kComp);
            // This form shows totals on the last page alone; the other one prints them on every
            // page.
            if (final) {
                p_.ImpF(25, 68, peso(peso_), kComp);
                p_.ImpF(25, 92, quantidade(quantidade_, 10), kComp);
            }
            p_.ImpF(27, 90, split ? j.edtRemetente->text() : remetente_, kComp);
            p_.ImpF(28, 90, j.ImprimeDiversos ? diversos : consignatario_, kComp);
            p_.ImpF(28, 28,
                    split ? j.edtMarca->text() : coluna(j, "NOME_FANTASIA") + " - S.I.F.: " + coluna(j, "SIF_EMPRESA"),
                    kComp);
            p_.ImpF(29, 35, split ? j.edtEstabelecimentoOrigem->text() : coluna(j, "ESTABELECIMENTO_ORIGEM"), kComp);
            p_.ImpF(29, 90, split ? j.edtEmbarcador->text() : embarcador_, kComp);
            p_.ImpF(30, 52, coluna(j, "PLACA_VEICULO"), kComp);
            p_.ImpF(30, 90, j.ImprimeDiversos ? diversos : coluna(j, "DESTINO"), kComp);
            p_.ImpF(31, 35, horaLacre(j), kComp);
            p_.ImpF(31, 90, coluna(j, "NUMERO_LACRE"), kComp);
            if (j.edVias->value() > 0) p_.Imp(33, 71, vias(j.edVias->value()));
            const QString ponto = noLaco && split ? j.edtPontoEmbarque->text() : coluna(j, "PONTO_EMBARQUE");
            p_.ImpF(35, 54, ponto.left(21), kNormal);
            // An invalid date leaves day, month and year blank, and MesExtenso() is not called for
            // it.
            p_.ImpF(35, 92, emissao_.isValid() ? emissao_.toString("dd") : QString(), kNormal);
            p_.ImpF(35, 102, emissao_.isValid() ? MesExtenso(emissao_.month()) : QString(), kNormal);
            p_.ImpF(35, 132, emissao_.isValid() ? emissao_.toString("yy") : QString(), kNormal);
            return;
        }
        p_.ImpF(30, 23, coluna(j, "NOTAS"), kComp);
        p_.ImpF(30, 53, j.edSerie->text(), kComp);
        p_.ImpF(30, 66, peso(peso_), kComp);
        p_.ImpF(30, 85, quantidade(quantidade_, 10), kComp);
        p_.ImpF(32, 88, split ? j.edtRemetente->text() : remetente_, kComp);
        p_.ImpF(33, 88, j.ImprimeDiversos ? diversos : consignatario_, kComp);
        p_.ImpF(34, 36, split ? j.edtEstabelecimentoOrigem->text() : coluna(j, "ESTABELECIMENTO_ORIGEM"), kComp);
        // On a page broken before the third observation piece the shipper is the window's company.
        const QString embarcador = !final && terceiraPeca_
                                       ? coluna(j, "SIF_EMPRESA") + " - " + j.Q_Empresa->fieldByName("NOME_EMPRESA").asString()
                                       : embarcador_;
        // The typed shipper goes before both choices above.
        p_.ImpF(34, 88, split ? j.edtEmbarcador->text() : embarcador, kComp);
        p_.ImpF(35, 50, coluna(j, "PLACA_VEICULO"), kComp);
        p_.ImpF(35, 88, j.ImprimeDiversos ? diversos : coluna(j, "DESTINO"), kComp);
        p_.ImpF(36, 35, horaLacre(j), kComp);
        p_.ImpF(36, 88, coluna(j, "NUMERO_LACRE"), kComp);
        p_.ImpF(40, 75, emissao_.isValid() ? emissao_.toString("dd") : QString(), kNormal);
        p_.ImpF(40, 98, emissao_.isValid() ? MesExtenso(emissao_.month()) : QString(), kNormal);
        p_.ImpF(40, 125, emissao_.isValid() ? emissao_.toString("yyyy") : QString(), kNormal);
    }

    TF_CertificadoInspecao* j_;
    bool para_;
    // Bound once in the constructor, so all output of a run goes to the same printer.
    report::TextPrinter& p_;
    int capacidade_;
    int linha_ = kPrimeira, ultima_ = 0;
    bool terceiraPeca_ = false;
    double quantidade_ = 0, peso_ = 0;
    QString remetente_, embarcador_, consignatario_;
    QDate emissao_;
};

}  // namespace

void imprimirCertificadoTamaruPlanta(TF_CertificadoInspecao* janela, bool para) { Tamaru(janela, para).imprime(); }
