// The Dravik firm's transit guide: one guide per outgoing note of the ticked orders, fifteen item rows a
// sheet from row 12, a note block closing each note's guide, the observation in up to five rows of 126
// characters, and the data block on rows 27 to 39.
//
// Id list key 0 receives each ticked order once. The observation's padded and cut lines are built on a copy
// that wraps as the memo does: the memo keeps what was typed.
#include <QDate>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/certificado_primeira_geracao.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_compacta.h"
#include "printing/guides/layouts_guia.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr report::Styles kNormal = report::Style::normal;
constexpr int kPrimeira = 12, kCapacidade = 15, kPedaco = 126, kUltimaPosicao = 630;

class Dravik {
  public:
    explicit Dravik(TF_CertificadoInspecao& j)
        : j_(j), p_(*j.RDprint2), c_(p_, kPrimeira, kCapacidade, [this] { blocoDados(); }) {}

    void imprime() {
        escolhePedidos();
        db::Query& r = *j_.Q_RelatorioCertificado;
        r.close();
        r.sql().clear();
        for (const QString& linha : sqlComposicaoCertificado(false).split('\n')) r.sql().add(linha);
        r.open();
        r.first();
        consignatario_ = coluna(j_, "CONSIGNATARIO");
        if (!guia::remetenteValdoria(coluna(j_, "REMETENTE"), remetente_, embarcador_)) {
            remetente_ = coluna(j_, "REMETENTE");
            embarcador_ = coluna(j_, "EMBARCADOR");
        }
        nota_ = r.fieldByName("NOTAS").asInteger();
        while (!r.eof()) {
            if (r.fieldByName("NOTAS").asInteger() != nota_) {
                blocoNota();
                c_.novaFolha();
                nota_ = r.fieldByName("NOTAS").asInteger();
            }
            c_.quebraSeCheia();
            guia::imprimeLinhaItem(j_, p_, c_, {5, 76, 96, 115});
            r.next();
            ++c_.linha;
            ajustarConsignatarioDestino(&j_);
        }
        if (!j_.Memo1->lines().isEmpty() || !c_.cheia()) {
            c_.quebraSeCheia();
            if (c_.linha != kPrimeira) p_.ImpF(c_.linha++, 5, ReplicaCaractere('*', 74), kNormal);
        }
        const auto [texto, linhas] = observacao();
        int posicao = 0;
        for (int i = 0; i < linhas; ++i, posicao += kPedaco) {
            c_.quebraSeCheia();
            if (i == 0 || c_.linha == kPrimeira) p_.ImpF(c_.linha, 5, QStringLiteral("OBS:"), kComp);
            if (posicao < kUltimaPosicao)
                p_.ImpF(c_.linha, 9, removerQuebrasLinha(&j_, texto.mid(posicao, kPedaco).trimmed()), kNormal);
            ++c_.linha;
        }
        blocoDados();
    }

  private:
    // Each ticked order once (the current order row is kept).
    void escolhePedidos() {
        LimpaClausulaIn(0);
        db::Query& q = *j_.Q_Pedidos;
        const db::Bookmark atual = q.bookmark();
        for (const db::Bookmark& b : j_.DBGrid2->selectedRows()) {
            q.gotoBookmark(b);
            InsereClausulaIn(0, q.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
        }
        q.gotoBookmark(atual);
    }

    // The memo's trimmed text padded with " X", kept down to the end of its tenth line as the memo wraps it,
    // and the number of those lines (none for an empty memo). The rows are cut from this text itself: a wrap
    // adds no character to it, so no row starts later in the text than the one before it ended.
    std::pair<QString, int> observacao() const {
        if (j_.Memo1->text().isEmpty()) return {QString(), 0};
        const QString texto = j_.Memo1->text().trimmed() + ReplicaTexto(" X", 2016);
        ui::Memo copia(nullptr, QStringLiteral("copiaMemo1"));
        copia.wrapColumns = j_.Memo1->wrapColumns;
        copia.setText(texto);
        const QStringList linhas = copia.lines().mid(0, 10);
        qsizetype fim = 0;
        for (const QString& l : linhas) fim = texto.indexOf(l, fim) + l.size();
        return {texto.left(fim), int(linhas.size())};
    }

    void blocoDados() {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        imp(27, 18, coluna(j_, "NOTAS"));
        imp(27, 58, j_.edSerie->text());
        imp(27, 76, peso(c_.peso));
        imp(27, 96, quantidade(c_.quantidade));
        imp(27, 122, temperatura(j_));
        imp(29, 28, coluna(j_, "PONTO_EMBARQUE"));
        imp(29, 84, remetente_);
        imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
        imp(31, 84, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_);
        const QString origem = coluna(j_, "ESTABELECIMENTO_ORIGEM");
        imp(32, 35, !origem.isEmpty() ? origem : "S.I.F " + coluna(j_, "SIF"));
        imp(32, 86, embarcador_);
        imp(34, 33, coluna(j_, "MEIO_TRANSPORTE"));
        if (j_.ImprimeDiversos)
            imp(34, 86, QStringLiteral("DIVERSOS"));
        else
            imp(34, 84, coluna(j_, "DESTINO"));
        imp(35, 35, horaLacre(j_, false));
        imp(35, 84, coluna(j_, "NUMERO_LACRE") + " / S.I.F " + coluna(j_, "SIF"));
        imp(37, 74, vias(j_.edVias->value()));
        const QDate hoje = db::serverToday();
        imp(39, 98, hoje.toString("dd"), kNormal);
        imp(39, 110, MesExtenso(hoje.month()), kNormal);
        imp(39, 128, hoje.toString("yyyy"), kNormal);
    }

    // Closes one note's guide; the report columns are those of the row that starts the next note.
    void blocoNota() {
        const auto imp = [&](int r, int col, const QString& t, report::Styles s = kComp) { p_.ImpF(r, col, t, s); };
        imp(24, 22, QString::number(nota_));
        imp(24, 52, j_.edSerie->text());
        imp(24, 76, peso(c_.peso));
        imp(24, 97, quantidade(c_.quantidade, 10));
        imp(24, 116, temperatura(j_));
        imp(26, 86, remetente_);
        imp(27, 86, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_);
        imp(28, 86, embarcador_);
        imp(29, 29, coluna(j_, "MEIO_TRANSPORTE"));
        imp(29, 86, j_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(j_, "DESTINO"));
        imp(30, 30, horaLacre(j_, false));
        imp(30, 86, coluna(j_, "NUMERO_LACRE"));
        imp(31, 61, vias(j_.edVias->value()));
        const QDate hoje = db::serverToday();
        imp(34, 76, hoje.toString("dd"), kNormal);
        imp(34, 86, MesExtenso(hoje.month()), kNormal);
        imp(34, 126, hoje.toString("yy"), kNormal);
    }

    TF_CertificadoInspecao& j_;
    report::TextPrinter& p_;
    guia::CursorPagina c_;
    QString consignatario_, remetente_, embarcador_;
    qint64 nota_ = 0;
};

}  // namespace

void imprimirGuiaDravik(TF_CertificadoInspecao** janela) { Dravik(**janela).imprime(); }
