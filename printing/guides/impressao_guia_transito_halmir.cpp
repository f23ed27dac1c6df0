// The Halmir plant's transit guide on RDprint2: ten rows a sheet from row 14 for the items and the memo's
// lines, and the plant's footer at fixed rows 24 to 35 on every sheet.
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

constexpr report::Styles kComp = report::Style::comp17;
constexpr report::Styles kNormal = report::Style::normal;
constexpr int kPrimeira = 14, kCapacidade = 10;

class Halmir {
  public:
    explicit Halmir(TF_CertificadoInspecao& j)
        : j_(j), p_(*j.RDprint2), c_(p_, kPrimeira, kCapacidade, [this] { rodape(); }) {}

    void imprime() {
        p_.FonteTamanhoPadrao = report::Cpp::S17cpp;
        db::Query& r = *j_.Q_RelatorioCertificado;
        r.first();
        consignatario_ = coluna(j_, "CONSIGNATARIO");
        const guia::RestauraMemo restaura(*j_.Memo1, false);
        // The certificate observation joins the trimmed memo as it stands; only the test for it trims.
        const QString obs = coluna(j_, "OBSERVACAO_CERTIFICADO");
        if (!obs.trimmed().isEmpty()) j_.Memo1->setText((j_.Memo1->text().trimmed() + " " + obs).trimmed());
        // A billing date read gives the first row's issue date; none readable gives today, and so does a
        // first row without an issue date (an empty report).
        if (dataFaturamentoEmpresa(r.fieldByName("CODIGO_EMPRESA").value()))
            emissao_ = r.fieldByName("DATA_EMISSAO").asDateTime().date();
        if (!emissao_.isValid()) emissao_ = db::serverToday();
        while (!r.eof()) {
            c_.quebraSeCheia();
            guia::imprimeLinhaItem(j_, p_, c_, {6, 70, 90, 110});
            r.next();
            ++c_.linha;
            ajustarConsignatarioDestino(&j_);
        }
        guia::imprimeLinhasMemo(p_, c_, j_.Memo1->lines(), {6, 74, 6, 12, [](const QString& l) { return l.left(72); }});
        rodape();
    }

  private:
    // A transfer-split edit wins when CheckBox2 is ticked and the edit holds any text.
    QString desdobra(const ui::Edit* edit, const QString& texto) const {
        return j_.CheckBox2->isChecked() && !edit->text().isEmpty() ? edit->text() : texto;
    }

    void rodape() {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        const QString diversos = QStringLiteral("DIVERSOS");
        imp(24, 25, coluna(j_, "NOTAS"));
        imp(24, 52, j_.edSerie->text());
        imp(24, 70, peso(c_.peso));
        imp(24, 90, quantidade(c_.quantidade));
        imp(24, 110, "Temp.: " + temperatura(j_));
        imp(27, 31, desdobra(j_.edtPontoEmbarque, coluna(j_, "PONTO_EMBARQUE")).left(21));
        imp(27, 90, desdobra(j_.edtRemetente, coluna(j_, "REMETENTE")));
        imp(28, 25, desdobra(j_.edtMarca, "HALMIR - S.I.F.: " +
                                              korva::setting(QStringLiteral("guias/sifHalmir"), QStringLiteral("3586"))
                                                  .toString()));
        imp(28, 90, j_.ImprimeDiversos ? diversos : consignatario_);
        imp(29, 35, desdobra(j_.edtEstabelecimentoOrigem, coluna(j_, "ESTABELECIMENTO_ORIGEM")));
        imp(29, 90, desdobra(j_.edtEmbarcador, coluna(j_, "EMBARCADOR")));
        imp(30, 50, coluna(j_, "PLACA_VEICULO"));
        imp(30, 90, j_.ImprimeDiversos ? diversos : coluna(j_, "DESTINO"));
        if (const QString hora = horaLacre(j_); !hora.isEmpty()) imp(31, 39, hora);
        imp(31, 90, coluna(j_, "NUMERO_LACRE") + " / S.I.F " + coluna(j_, "SIF"));
        imp(32, 80, j_.edVias->text());
        imp(35, 33, AlinhaDireita(j_.Q_Empresa->fieldByName("CIDADE").asString(), 30), kNormal);
        imp(35, 88, emissao_.toString("dd"), kNormal);
        imp(35, 99, MesExtenso(emissao_.month()), kNormal);
        imp(35, 126, emissao_.toString("yy"), kNormal);
    }

    TF_CertificadoInspecao& j_;
    report::TextPrinter& p_;
    guia::CursorPagina c_;
    QString consignatario_;
    QDate emissao_;
};

}  // namespace

void imprimirGuiaHalmir(TF_CertificadoInspecao** janela) { Halmir(**janela).imprime(); }
