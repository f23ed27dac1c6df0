/*
 * Prints a guide whose observation shares the item area, with a footer on each sheet. The
 * constructor gives the cursor a callback that prints the footer when a sheet fills; imprime then
 * walks the report rows, places the observation, crosses out spare rows and prints the last footer
 * itself. The text still to be printed is kept in texto_, which linhaObservacao eats from the
 * front. Its row count decides both where the first sheet's items stop and where the crossing out
 * ends.
 */
#include "printing/guides/guia_rodape.h"

#include <QDate>
#include <algorithm>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace guia {

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr int kMaisLinhas = 8;

// Blanks and control characters off both ends.
QString apara(const QString& s) {
    // For a text of blanks alone the first loop runs i up to f, and the result is empty.
    int i = 0, f = int(s.size());
    while (i < f && s[i].unicode() <= 32) ++i;
    while (f > i && s[f - 1].unicode() <= 32) --f;
    return s.mid(i, f - i);
}

class GuiaRodape {
  public:
    // The cursor is built from p_, so p_ must stay declared before c_.
    GuiaRodape(TF_CertificadoInspecao& j, const FormaRodape& f)
        : j_(j), f_(f), p_(*j.RDprint1), c_(p_, f.primeira, f.capacidade, [this] { rodape(false); }) {}

    void imprime() {
        db::Query& r = *j_.Q_RelatorioCertificado;
        v_ = valoresIniciais(j_, Inicio::Completo);
        // Rows without an issue date column (the note window's swapped query) print as a note without a date.
        if (f_.dataDoRelatorio && j_.edit_data_emissao->dateValue() <= 0 && r.findField("DATA_EMISSAO"))
            v_.emissao = r.fieldByName("DATA_EMISSAO").asDateTime().date();
        texto_ = observacao();
        const int linhas = linhasObservacao();
        carimbaLotesItem(j_, r.fieldByName("SEQUENCIAL_PEDIDO").value(), r.fieldByName("SEQUENCIAL_PRODUTO").value());
        // The number of items that leaves just enough rows for the text. With 17 rows a sheet, a
        // width of 120 and 250 characters, the text needs 3 rows, so it follows the 14th item.
        const int antesDaObservacao = f_.capacidade - linhas;
        int n = 0;
        while (!r.eof()) {
            ++n;
            c_.quebraSeCheia();
            imprimeLinhaItem(j_, p_, c_, f_.colunas, 10);
            r.next();
            ++c_.linha;
            ajustarConsignatarioDestino(&j_);
            // n counts items over the whole guide and is not reset by a new sheet, so this can
            // match once at most, on the first sheet.
            if (!texto_.isEmpty() && linhas >= 1 && n == antesDaObservacao)
                while (c_.linha < c_.limite()) linhaObservacao();
        }
        // When the items ended exactly at the observation, the text has just been printed;
        // building it again would print it twice. What is left of a long text stays in texto_ for
        // the fill below.
        if (n != antesDaObservacao) texto_ = observacao();
        // Keeps the sheet's last rows for the text: with 3 text rows, crossing out stops at the
        // fourth row from the end.
        const int ultimaRiscada = c_.limite() - 1 - linhasObservacao();
        while (!texto_.isEmpty() || !c_.cheia()) {
            c_.quebraSeCheia();
            if (c_.linha <= ultimaRiscada)
                p_.ImpF(c_.linha++, f_.coluna, ReplicaCaractere('x', f_.largura), kComp);
            else
                linhaObservacao();
        }
        rodape(true);
    }

  private:
    // The outer trim removes the joining blank when either part is empty.
    QString observacao() const { return apara(apara(j_.Memo1->text()) + " " + coluna(j_, "OBSERVACAO_CERTIFICADO")); }
    // One row per started `largura` characters, eight at most.
    int linhasObservacao() const { return std::min(kMaisLinhas, int((texto_.size() + f_.largura - 1) / f_.largura)); }
    // With the text used up this still prints an empty row and moves on, which lets the fill reach
    // the end of the sheet.
    void linhaObservacao() {
        p_.ImpF(c_.linha++, f_.coluna, removerQuebrasLinha(&j_, apara(texto_.left(f_.largura))), kComp);
        texto_.remove(0, f_.largura);
    }

    void rodape(bool fechamento) {
        int e = 0;
        const auto imp = [&](const QString& t) {
            const auto [linha, col] = f_.rodape[e++];
            p_.ImpF(linha, col, t, kComp);
        };
        // Cells are taken in order, so a field left blank must still use up its cell; otherwise
        // the fields after it would print one place early.
        const auto pula = [&] { ++e; };
        const bool desdobra = j_.CheckBox2->isChecked();
        imp(notas(j_));
        imp(j_.edSerie->text());
        imp(peso(c_.peso));
        imp(quantidade(c_.quantidade, 10));
        j_.edGrau1->text() != "0" ? imp(temperatura(j_)) : pula();
        imp(desdobramento(j_, j_.edtPontoEmbarque, coluna(j_, "PONTO_EMBARQUE")));
        imp(desdobramento(j_, j_.edtRemetente, v_.remetente));
        imp(desdobramento(j_, j_.edtMarca, coluna(j_, "MARCA")));
        imp(consignatarioBloco(j_, v_));
        QString origem = coluna(j_, "ESTABELECIMENTO_ORIGEM");
        // The SIF number typed in the window comes before the report's. With CheckBox2 ticked,
        // neither is used and the typed origin is printed even when empty.
        if (origem.isEmpty())
            origem = "SIF - " + (!j_.EdtSIF->text().trimmed().isEmpty() ? j_.EdtSIF->text() : coluna(j_, "SIF"));
        imp(desdobra ? j_.edtEstabelecimentoOrigem->text() : origem);
        imp(desdobramento(j_, j_.edtEmbarcador, v_.embarcador));
        imp("ROD: " + coluna(j_, f_.colunaPlacas));
        imp(destinoImpresso(j_));
        const QString hora = horaLacre(j_);
        !hora.isEmpty() ? imp(hora) : pula();
        imp(coluna(j_, "NUMERO_LACRE"));
        j_.edVias->value() > 0 ? imp(vias(j_.edVias->value())) : pula();
        imp(AlinhaDireita(j_.Q_Empresa->fieldByName("CIDADE").asString(), 30));
        // A note without an issue date (and none typed) leaves the date cells empty: the guide, its lots
        // already stamped and its items printed, still ends.
        const QDate& d = v_.emissao;
        imp(d.isValid() ? d.toString("dd") : QString());
        imp(d.isValid() ? MesExtenso(d.month()) : QString());
        const int linhaAno = f_.rodape[19].first;
        // Printed apart from imp because its column can differ on the closing footer; sheets
        // closed by the cursor pass false and keep the form's own column.
        p_.ImpF(linhaAno, fechamento && f_.colunaAnoFechamento ? *f_.colunaAnoFechamento : f_.rodape[19].second,
                d.isValid() ? d.toString("yyyy") : QString(), kComp);
    }

    TF_CertificadoInspecao& j_;
    // Held by reference, so the form must live until imprime returns.
    const FormaRodape& f_;
    report::TextPrinter& p_;
    CursorPagina c_;
    ValoresIniciais v_;
    QString texto_;
};

}  // namespace

void imprimeGuiaRodape(TF_CertificadoInspecao& j, const FormaRodape& f) { GuiaRodape(j, f).imprime(); }

}  // namespace guia
