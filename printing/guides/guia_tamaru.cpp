/*
 * Prints the transit guide of two plants, the flag para choosing columns, capacity, fonts and
 * closing block. imprime extends the memo with the report's observation, fixes the initial values
 * and issue date, prints the items, then the asterisk line and the memo's lines, and ends with the
 * closing block. The cursor calls the same block whenever a sheet fills earlier. The memo on the
 * window serves as working text during the print, so it is put back by a destructor.
 */
#include "printing/guides/guia_tamaru.h"

#include <QDate>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_compacta.h"

namespace guia {

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr report::Styles kNormal = report::Style::normal;

class Tamaru {
  public:
    // The capacity keeps the items above the block: rows 15 to 28 with the block at 30 for para,
    // rows 15 to 24 with the block at 25 otherwise.
    Tamaru(TF_CertificadoInspecao& j, bool para)
        : j_(j), para_(para), p_(*j.RDprint2), c_(p_, 15, para ? 14 : 10, [this] { bloco(); }) {}

    void imprime() {
        p_.FonteTamanhoPadrao = report::Cpp::S17cpp;
        db::Query& r = *j_.Q_RelatorioCertificado;
        r.first();
        const QString memoEntrada = para_ ? j_.Memo1->text().trimmed() : j_.Memo1->text();
        // The memo goes back to its entry text however the print ends.
        struct Restaura {
            // Must be created before estende first changes the memo. It refers to memoEntrada,
            // which is declared earlier and so outlives it.
            TF_CertificadoInspecao& j;
            const QString& texto;
            ~Restaura() { j.Memo1->setText(texto); }
        } restaura{j_, memoEntrada};
        // Both parts are trimmed and joined by one blank; with an empty memo the outer trim leaves
        // the report's observation alone.
        const auto estende = [&] {
            const QString obs = coluna(j_, "OBSERVACAO_CERTIFICADO").trimmed();
            if (!obs.isEmpty()) j_.Memo1->setText((j_.Memo1->text().trimmed() + " " + obs).trimmed());
        };
        // The two plants extend the memo on different sides of valoresIniciais, so merging the two
        // calls would change the memo text present while it runs.
        if (para_) estende();
        v_ = valoresIniciais(j_, Inicio::Completo);
        if (!para_) estende();
        // Replaces the date set by valoresIniciais: the typed one if there is one, else the
        // report's. It is read before the loop moves the report on.
        v_.emissao = j_.edit_data_emissao->dateValue() > 0 ? j_.edit_data_emissao->date()
                                                            : r.fieldByName("DATA_EMISSAO").asDateTime().date();
        const ColunasItem colunas = para_ ? ColunasItem{4, 66, 85, 108} : ColunasItem{6, 70, 90, 110};
        while (!r.eof()) {
            // Checked before an item and not after it, so a sheet filled by the last item is not
            // closed until something more has to be printed.
            c_.quebraSeCheia();
            imprimeLinhaItem(j_, p_, c_, colunas);
            r.next();
            ++c_.linha;
            ajustarConsignatarioDestino(&j_);
        }
        const int col = para_ ? 4 : 6;
        // With no memo lines and a full sheet this is skipped, and the final bloco closes that
        // sheet.
        if (!j_.Memo1->lines().isEmpty() || !c_.cheia()) {
            c_.quebraSeCheia();
            // Row 15 is the first item row; on a fresh sheet there are no items above to close
            // off.
            if (c_.linha != 15) p_.ImpF(c_.linha++, col, ReplicaCaractere('*', 74), kNormal);
        }
        // Read after the memo was extended, so the report's observation is among the lines.
        const QStringList linhas = j_.Memo1->lines();
        // Set just around the memo loop: sheets closed inside it print notes and series at columns
        // 27 and 50 on the para form, while the others, the last included, use 23 and 53.
        observacoes_ = true;
        const report::Styles fonte = para_ ? kNormal : kComp;
        for (int i = 0; i < linhas.size(); ++i) {
            c_.quebraSeCheia();
            if (i == 0 || c_.linha == 15) p_.ImpF(c_.linha, col, QStringLiteral("OBS:"), fonte);
            p_.ImpF(c_.linha++, para_ ? 10 : 12, " " + JustificaTexto(linhas[i], 72), fonte);
        }
        observacoes_ = false;
        bloco();
    }

  private:
    void bloco() { para_ ? blocoPara() : blocoTamaru(); }

    QString sifCom(const QString& texto) const { return coluna(j_, "SIF_EMPRESA") + " - " + texto; }

    void blocoTamaru() {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        // With the box ticked the typed fields are printed as they stand, even when empty; the
        // report is not used to fill the gaps.
        const bool d = j_.CheckBox2->isChecked();
        imp(25, 22, coluna(j_, "NOTAS"));
        imp(25, 52, j_.edSerie->text());
        imp(25, 70, peso(c_.peso));
        imp(25, 90, quantidade(c_.quantidade));
        imp(25, 110, "Temp.: " + temperatura(j_));
        imp(27, 90, d ? j_.edtRemetente->text() : sifCom(v_.remetente));
        imp(28, 25, d ? j_.edtMarca->text() : coluna(j_, "NOME_FANTASIA") + " - S.I.F.: " + coluna(j_, "SIF_EMPRESA"));
        // ImprimeDiversos outranks the actual consignee here and the destination below, whatever
        // CheckBox2 says.
        imp(28, 90, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : v_.consignatario);
        imp(29, 35, d ? j_.edtEstabelecimentoOrigem->text() : coluna(j_, "ESTABELECIMENTO_ORIGEM"));
        imp(29, 90, d ? j_.edtEmbarcador->text() : sifCom(v_.embarcador));
        imp(30, 50, coluna(j_, "PLACA_VEICULO"));
        imp(30, 90, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(j_, "DESTINO"));
        if (const QString hora = horaLacre(j_); !hora.isEmpty()) imp(31, 35, hora);
        imp(31, 90, coluna(j_, "NUMERO_LACRE") + " / S.I.F " + coluna(j_, "SIF"));
        // Cut to 21 characters because the day, month and year follow on the same row.
        imp(35, 54, (d ? j_.edtPontoEmbarque->text() : coluna(j_, "PONTO_EMBARQUE")).left(21), kNormal);
        imp(35, 91, v_.emissao.toString("dd"), kNormal);
        imp(35, 103, MesExtenso(v_.emissao.month()), kNormal);
        imp(35, 132, v_.emissao.toString("yy"), kNormal);
    }

    // Unlike the other plant's block, this one has no cells for mark, origin or boarding point,
    // and prints the year with four digits.
    void blocoPara() {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        const bool d = j_.CheckBox2->isChecked();
        imp(30, observacoes_ ? 27 : 23, coluna(j_, "NOTAS"));
        imp(30, observacoes_ ? 50 : 53, j_.edSerie->text());
        imp(30, 108, "Temp.: " + temperatura(j_));
        imp(30, 66, peso(c_.peso));
        imp(30, 85, quantidade(c_.quantidade, 10));
        imp(32, 88, d ? j_.edtRemetente->text() : sifCom(v_.remetente));
        imp(33, 88, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : v_.consignatario);
        imp(34, 90, d ? j_.edtEmbarcador->text() : sifCom(v_.embarcador));
        imp(35, 50, coluna(j_, "PLACA_VEICULO"));
        imp(35, 88, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(j_, "DESTINO"));
        if (const QString hora = horaLacre(j_); !hora.isEmpty()) imp(36, 35, hora);
        imp(36, 88, coluna(j_, "NUMERO_LACRE") + " / S.I.F " + coluna(j_, "SIF"));
        imp(40, 75, v_.emissao.toString("dd"), kNormal);
        imp(40, 98, MesExtenso(v_.emissao.month()), kNormal);
        imp(40, 125, v_.emissao.toString("yyyy"), kNormal);
    }

    TF_CertificadoInspecao& j_;
    bool para_;
    report::TextPrinter& p_;
    CursorPagina c_;
    ValoresIniciais v_;
    bool observacoes_ = false;  // a sheet closed during the observation lines (Tamaru_Para's cells move)
};

}  // namespace

void imprimeGuiaTamaru(TF_CertificadoInspecao& j, bool para) { Tamaru(j, para).imprime(); }

}  // namespace guia
