// The Gorvanta plant's transit guide on RDprint2: a 68-line page at 8 lines per inch, nineteen item rows a
// sheet from row 19, the memo's lines after the items, and the plant's closing block on every sheet.
#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_compacta.h"
#include "printing/guides/guia_memo.h"
#include "printing/guides/layouts_guia.h"

namespace {

// Prints the item rows, then the memo's lines, then a footer at fixed rows, with c_ keeping the
// row and the running totals. imprime fills v_ before the item loop, because the footer takes
// names and the date from it and a page break inside the loop can already call for one. The cursor
// gets bloco as its callback, and imprime calls bloco itself for the last sheet.
constexpr report::Styles kComp17 = report::Style::comp17;
constexpr report::Styles kComp20 = report::Style::comp20;
// Item rows run from 19 to 37 (19 + 19 - 1) and bloco starts at row 39, so a capacity above 20
// would put items on the footer's rows.
constexpr int kPrimeira = 19, kCapacidade = 19;

class Gorvanta {
  public:
    explicit Gorvanta(TF_CertificadoInspecao& j) : j_(j), p_(*j.RDprint2), c_(p_, kPrimeira, kCapacidade, [this] {
                                                                  bloco();
                                                              }) {}

    void imprime() {
        p_.FonteTamanhoPadrao = report::Cpp::S17cpp;
        p_.TamanhoQteLPP = report::Lpp::Oito;
        p_.TamanhoQteLinhas = 68;
        db::Query& r = *j_.Q_RelatorioCertificado;
        v_ = guia::valoresIniciais(j_, guia::Inicio::Completo);
        // Created before the setText below and alive until imprime returns, so the guard spans
        // both the change to the memo and the printing of its lines.
        const guia::RestauraMemo restaura(*j_.Memo1, true);
        // The certificate observation joins the memo as it stands; only the test for it trims.
        const QString obs = coluna(j_, "OBSERVACAO_CERTIFICADO");
        if (!obs.trimmed().isEmpty()) j_.Memo1->setText((j_.Memo1->text() + " " + obs).trimmed());
        // A date entered in the window wins; without one comes the company's billing date if
        // valid, and the server's day last.
        if (j_.edit_data_emissao->dateValue() > 0) {
            v_.emissao = j_.edit_data_emissao->date();
        } else {
            const std::optional<QDate> d = dataFaturamentoEmpresa(r.fieldByName("CODIGO_EMPRESA").value());
            v_.emissao = d && d->isValid() ? *d : db::serverToday();
        }
        while (!r.eof()) {
            c_.quebraSeCheia();
            const double volumes = colunaNumero(j_, "NUMERO_VOLUMES"), w = colunaNumero(j_, "PESO");
            p_.ImpF(c_.linha, 4, coluna(j_, "DESCRICAO"), kComp17);
            p_.ImpF(c_.linha, 73, peso(w), kComp17);
            p_.ImpF(c_.linha, 95, quantidade(volumes), kComp17);
            p_.ImpF(c_.linha, 115, coluna(j_, "EMBALAGEM"), kComp17);
            // Added after the break check, so a footer printed by that check doesn't yet count
            // this row.
            c_.soma(volumes, w);
            r.next();
            ++c_.linha;
            ajustarConsignatarioDestino(&j_);
        }
        guia::imprimeLinhasMemo(p_, c_, j_.Memo1->lines(),
                                {2, 78, 4, 8, [](const QString& l) { return JustificaTexto(l, 74); }});
        bloco();
        // bloco reads ImprimeDiversos, so the flags are cleared only after the last footer. They
        // belong to the window and outlive this object.
        j_.ChecouDiversos = false;
        j_.ImprimeDiversos = false;
    }

  private:
    // On a break inside the item loop the query already stands on the row that opens the next
    // sheet, and the columns read here come from that row.
    void bloco() {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp20) { p_.ImpF(r, col, t, s); };
        const QString diversos = QStringLiteral("DIVERSOS");
        imp(39, 19, coluna(j_, "NOTAS"), kComp17);
        imp(39, 56, j_.edSerie->text(), kComp17);
        imp(39, 73, peso(c_.peso), kComp17);
        imp(39, 95, quantidade(c_.quantidade, 10), kComp17);
        imp(42, 23, coluna(j_, "PONTO_EMBARQUE"));
        imp(42, 84, v_.remetente);
        imp(44, 23, QStringLiteral("GORVANTA"));
        imp(44, 88, j_.ImprimeDiversos ? diversos : v_.consignatario);
        imp(46, 33, "S.I.F.: " + korva::setting(QStringLiteral("guias/sifGorvanta"), QStringLiteral("2417")).toString());
        imp(46, 88, v_.embarcador);
        imp(48, 26, coluna(j_, "MEIO_TRANSPORTE"));
        imp(48, 84, j_.ImprimeDiversos ? diversos : coluna(j_, "DESTINO"));
        if (const QString hora = horaLacre(j_); !hora.isEmpty()) imp(50, 23, hora);
        if (const QString lacre = coluna(j_, "NUMERO_LACRE"); !lacre.isEmpty())
            imp(50, 84, lacre + " / S.I.F " + coluna(j_, "SIF"));
        imp(51, 71, vias(j_.edVias->value()), kComp17);
        imp(54, 66, coluna(j_, "CIDADE").left(20), kComp17);
        imp(54, 97, v_.emissao.toString("dd"), kComp17);
        imp(54, 107, MesExtenso(v_.emissao.month()), kComp17);
        imp(54, 127, v_.emissao.toString("yyyy"), kComp17);
    }

    // c_ is built from p_, and members initialise in declaration order, so p_ must stay above c_.
    TF_CertificadoInspecao& j_;
    report::TextPrinter& p_;
    guia::CursorPagina c_;
    guia::ValoresIniciais v_;
};

}  // namespace

void imprimirGuiaGorvanta(TF_CertificadoInspecao** janela) { Gorvanta(**janela).imprime(); }
