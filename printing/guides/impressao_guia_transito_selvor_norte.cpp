// The SelvorNorte plant's transit guide: twelve item rows a sheet from row 11, up to eight observation lines
// justified to 74 characters (the memo's own lines padded with " X"), and the data block on rows 24 to 34.
//
// The padded and cut lines are built on a copy that wraps as the memo does: the memo keeps what was typed.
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
constexpr report::Styles kNormal = report::Style::normal;
constexpr int kPrimeira = 11, kCapacidade = 12;

class SelvorNorte {
  public:
    explicit SelvorNorte(TF_CertificadoInspecao& j)
        : j_(j), p_(*j.RDprint2), c_(p_, kPrimeira, kCapacidade, [this] { bloco(colunaOrigem_); }) {}

    void imprime() {
        db::Query& r = *j_.Q_RelatorioCertificado;
        r.first();
        consignatario_ = coluna(j_, "CONSIGNATARIO");
        while (!r.eof()) {
            c_.quebraSeCheia();
            guia::imprimeLinhaItem(j_, p_, c_, {9, 76, 97, 110});
            ++c_.linha;
            r.next();
            ajustarConsignatarioDestino(&j_);
        }
        // After the items the sheets close with the origin at column 30.
        colunaOrigem_ = 30;
        if (!j_.Memo1->lines().isEmpty() || !c_.cheia()) {
            c_.quebraSeCheia();
            if (c_.linha != kPrimeira) p_.ImpF(c_.linha++, 9, ReplicaCaractere('*', 74), kNormal);
        }
        const QStringList linhas = linhasObservacao();
        for (int i = 0; i < linhas.size(); ++i) {
            c_.quebraSeCheia();
            if (i == 0 || c_.linha == kPrimeira) p_.ImpF(c_.linha, 9, QStringLiteral("OBS:"), kNormal);
            p_.ImpF(c_.linha++, 9, " " + JustificaTexto(linhas[i], 74), kNormal);
        }
        bloco(colunaOrigem_);
    }

  private:
    // The memo's trimmed text padded with " X", wrapped as the memo wraps, its first eight lines.
    QStringList linhasObservacao() const {
        ui::Memo copia(nullptr, QStringLiteral("copiaMemo1"));
        copia.wrapColumns = j_.Memo1->wrapColumns;
        copia.setText(j_.Memo1->text().trimmed() + ReplicaTexto(" X", 584));
        return copia.lines().mid(0, 8);
    }

    void bloco(int colunaOrigem) {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        imp(24, 22, coluna(j_, "NOTAS"));
        imp(24, 52, j_.edSerie->text());
        imp(24, 76, peso(c_.peso));
        imp(24, 96, quantidade(c_.quantidade, 10));
        imp(24, 116, temperatura(j_));
        imp(26, 86, coluna(j_, "REMETENTE"));
        imp(27, 86, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_);
        if (const QString origem = coluna(j_, "ESTABELECIMENTO_ORIGEM"); !origem.isEmpty()) imp(28, colunaOrigem, origem);
        imp(28, 86, coluna(j_, "EMBARCADOR"));
        imp(29, 28, coluna(j_, "MEIO_TRANSPORTE"));
        imp(29, 86, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(j_, "DESTINO"));
        imp(30, 30, horaLacre(j_, false));
        imp(30, 86, coluna(j_, "NUMERO_LACRE") + " / S.I.F " + coluna(j_, "SIF"));
        imp(31, 61, vias(j_.edVias->value()));
        const QDate hoje = db::serverToday();
        imp(34, 78, hoje.toString("dd"), kNormal);
        imp(34, 88, MesExtenso(hoje.month()), kNormal);
        imp(34, 128, hoje.toString("yy"), kNormal);
    }

    TF_CertificadoInspecao& j_;
    report::TextPrinter& p_;
    guia::CursorPagina c_;
    QString consignatario_;
    int colunaOrigem_ = 24;  // a sheet closed between items
};

}  // namespace

void imprimirGuiaSelvorNorte(TF_CertificadoInspecao** janela) { SelvorNorte(**janela).imprime(); }
