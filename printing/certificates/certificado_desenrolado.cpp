/*
 * Prints the certificate of six plant variants with one routine and a table of ten layouts.
 * imprime picks the layout from the plant and the class of the order's products, resolves the
 * texts the footers share, then walks the query. Items, observation and cross-out lines advance
 * the same cursor, linha_, through the item area, and novaPagina prints a footer before it leaves
 * a page. The observation goes out once in the middle of the walk, when the items reach the rows
 * reserved for it, and otherwise after the last item.
 */
#include "printing/certificates/certificado_desenrolado.h"

#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr int kLargura = 120;  // characters of an observation or cross-out line
// Caps the rows reserved for an observation, not its text, which may run on to another page.
constexpr int kMaxLinhasObs = 8;

struct Celula {
    int linha, coluna;
};

struct Forma {
    // Items take the rows r0 to r0 + n - 1, which is 18 to 33 in the first form. imp adds margem
    // to every column, so the columns here are counted without it.
    int r0, n, margem;
    int colDescricao, colPeso, colQuantidade, colNatureza;
    // Kept in the order of the numbers used in rodape(): em(1) prints at rodape[0], em(20) at
    // rodape[19]. An entry moved here moves a text on paper.
    Celula rodape[20];
};

// Jendara edible, Jendara inedible, Lurvento edible, Lurvento inedible, Orvane edible, Orvane inedible,
// Orvane_Ambrosa edible, inedible, Orvane_Trelvik edible, inedible (Orvane Velcaro prints on Orvane's edible form).
const Forma kFormas[10] = {
    {18, 16, 4, 8, 80, 103, 122,
     {{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
      {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {49, 53}, {49, 92}, {49, 108}, {49, 142}}},
    {18, 14, 4, 8, 78, 100, 119,
     {{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49},
      {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150}}},
    {20, 16, 0, 8, 80, 103, 122,
     {{37, 30}, {37, 60}, {37, 80}, {37, 103}, {37, 122}, {40, 37}, {40, 106}, {41, 37}, {41, 110}, {43, 49},
      {43, 110}, {44, 36}, {44, 106}, {44, 49}, {45, 106}, {47, 88}, {53, 64}, {53, 101}, {53, 115}, {53, 150}}},
    {24, 11, 0, 8, 78, 100, 119,
     {{36, 30}, {36, 60}, {36, 78}, {36, 100}, {39, 120}, {39, 37}, {39, 106}, {41, 37}, {41, 106}, {43, 49},
      {43, 106}, {45, 36}, {45, 106}, {45, 49}, {47, 110}, {50, 88}, {53, 52}, {53, 86}, {53, 105}, {53, 140}}},
    {16, 18, 0, 8, 80, 103, 122,
     {{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
      {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
    {19, 14, 0, 8, 78, 100, 119,
     {{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49},
      {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150}}},
    {17, 12, 0, 8, 85, 106, 130,
     {{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106}, {37, 40},
      {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 64}, {47, 101}, {47, 117}, {47, 150}}},
    {17, 12, 0, 8, 85, 106, 130,
     {{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106}, {37, 40},
      {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150}}},
    {20, 16, 0, 8, 77, 100, 130,
     {{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 132}, {40, 37}, {40, 110}, {42, 37}, {42, 112}, {44, 40},
      {44, 112}, {46, 34}, {46, 112}, {48, 49}, {48, 112}, {50, 90}, {53, 64}, {53, 101}, {53, 117}, {53, 150}}},
    {20, 16, 0, 8, 77, 100, 130,
     {{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 110}, {42, 37}, {42, 112}, {44, 40},
      {44, 112}, {46, 34}, {46, 112}, {48, 49}, {48, 112}, {50, 90}, {53, 62}, {53, 101}, {53, 117}, {53, 150}}},
};

// Where a footer is printed: at a break among the items, at a break in the closing rows, at the end.
enum class Ocasiao { QuebraItens, QuebraFechamento, Fim };

// Made for one printing: imprime starts from the zeroed counters and totals below and does not
// clear them itself.
class Desenrolado {
  public:
    Desenrolado(TF_CertificadoInspecao* j, PlantaDesenrolada planta) : j_(j), planta_(planta), p_(*j->RDprint1) {}

    void imprime() {
        db::Query& r = *j_->Q_RelatorioCertificado;
        // Read from the row the query stands on, before r.first(). It has to precede indiceForma,
        // which reads comestivel_, and f_ has to be set before anything is printed or measured.
        comestivel_ = verificaProdutosPedido(r.fieldByName("SEQUENCIAL_PEDIDO").value()) == 1;
        f_ = &kFormas[indiceForma()];
        // Set before the first text is printed; the other plants keep the page settings RDprint1
        // already has.
        if (lurvento()) {
            p_.TamanhoQteLinhas = 57;
            p_.TamanhoQteColunas = 155;
            p_.TamanhoQteLPP = report::Lpp::Oito;
            p_.FonteTamanhoPadrao = report::Cpp::S20cpp;
        }
        linha_ = f_->r0;
        r.first();
        consignatario_ = textoOuColuna(j_->edit_consignatario->text(), coluna(*j_, "CONSIGNATARIO"), true);
        remetente_ = textoOuColuna(j_->edit_remetente->text(), coluna(*j_, "REMETENTE"), true);
        embarcador_ = textoOuColuna(j_->edit_embarcador->text(), coluna(*j_, "EMBARCADOR"), true);
        // Comes after the names are resolved, so for these two company codes it also replaces a
        // typed shipper. In the footer, edtEmbarcador still wins when CheckBox2 is checked.
        if (planta_ == PlantaDesenrolada::Jendara && !comestivel_) {
            const int empresa = int(r.fieldByName("CODIGO_EMPRESA").asInteger());
            if (empresa == 2) embarcador_ = QStringLiteral("FRIGORIFICO QUENDAR S/A");
            if (empresa == 6) embarcador_ = QStringLiteral("IND. COM. ALIM. BRESSANO LTDA");
        }
        const bool emissaoDoRelatorio = planta_ == PlantaDesenrolada::Jendara || lurvento() ||
                                        planta_ == PlantaDesenrolada::Orvane;
        // A date set in the window comes first. Without one, Jendara, Lurvento and Orvane take the
        // issue date of the first report row and the other plants the server's current date. For
        // Jendara and Lurvento the footer may still replace it.
        emissao_ = j_->edit_data_emissao->dateValue() > 0 ? j_->edit_data_emissao->date()
                   : emissaoDoRelatorio                 ? r.fieldByName("DATA_EMISSAO").asDateTime().date()
                                                        : db::serverToday();
        // Needs the cursor on a row and f_ set, and must run before the loop, which compares
        // itens_ with the b_ found here.
        montaObservacao();
        const int n = f_->n;
        while (!r.eof()) {
            ++itens_;
            carimbaLotesItem(*j_, r.fieldByName("SEQUENCIAL_PEDIDO").value(), r.fieldByName("SEQUENCIAL_PRODUTO").value());
            // Tested before the item is printed, so a full page is closed only when another item
            // follows.
            if (linha_ >= f_->r0 + n) novaPagina(Ocasiao::QuebraItens);
            imp(linha_, f_->colDescricao, coluna(*j_, "DESCRICAO"));
            imp(linha_, f_->colPeso, peso(colunaNumero(*j_, "PESO")));
            imp(linha_, f_->colQuantidade, quantidade(colunaNumero(*j_, "QUANTIDADE"), 10));
            imp(linha_, f_->colNatureza, coluna(*j_, "NATUREZA_VOLUME"));
            quantidade_ += colunaNumero(*j_, "QUANTIDADE");
            peso_ += colunaNumero(*j_, "PESO");
            r.next();
            ++linha_;
            ajustarConsignatarioDestino(j_);
            // True at most once, since itens_ counts through the whole report. In a form with 16
            // rows, an observation of 250 characters reserves 3, so it is printed right after the
            // 13th item and ends on the last item row.
            if (!observacao_.isEmpty() && itens_ == n - b_) {
                // The first-page observation; a text longer than its eight rows goes on on the next page.
                while (!observacao_.isEmpty()) {
                    if (linha_ >= f_->r0 + n) novaPagina(Ocasiao::QuebraItens);
                    linhaObservacao();
                }
            }
        }
        // With exactly n - b_ items the observation has just closed the only page and nothing is
        // left to print. With fewer it has not been printed yet, and with more it was used up on
        // the first page, so the last page needs it again.
        if (itens_ != n - b_) {
            // The last row's text is built again, but its rows stay those reserved for the first row's text;
            // only when the first row reserved none does the new text get rows of its own, or it would never
            // find a row to print in.
            const int b = b_, e = e_;
            montaObservacao();
            if (b > 0) {
                b_ = b;
                e_ = e;
            }
        }
        // Crosses out rows up to e_ and puts the observation in those below. In the first form,
        // with 3 rows reserved and 5 items, linha_ is 23: rows 23 to 30 are crossed out and 31 to
        // 33 take the text. If the items already go past e_, the text starts at once and its rest
        // goes on a new page, again under cross-out lines.
        while (!observacao_.isEmpty() || linha_ < f_->r0 + n) {
            if (linha_ >= f_->r0 + n) {
                novaPagina(Ocasiao::QuebraFechamento);
                if (b_ > 0) e_ = f_->r0 + n - 1 - b_;
            } else if (linha_ <= e_) {
                imp(linha_++, 8, ReplicaCaractere('x', kLargura));
            } else {
                linhaObservacao();
            }
        }
        rodape(Ocasiao::Fim);
    }

  private:
    bool lurvento() const { return planta_ == PlantaDesenrolada::Lurvento; }
    bool jendara() const { return planta_ == PlantaDesenrolada::Jendara; }
    bool trelvik() const { return planta_ == PlantaDesenrolada::OrvaneTrelvik; }

    // The result indexes kFormas, where each pair holds the edible form first: Lurvento inedible
    // is 2 + 1 = 3. OrvaneVelcaro gets entry 4 for either class. Reordering the table means
    // changing the bases here.
    int indiceForma() const {
        const int tipo = comestivel_ ? 0 : 1;
        switch (planta_) {
            case PlantaDesenrolada::Jendara: return tipo;
            case PlantaDesenrolada::Lurvento: return 2 + tipo;
            case PlantaDesenrolada::Orvane: return 4 + tipo;
            case PlantaDesenrolada::OrvaneAmbrosa: return 6 + tipo;
            case PlantaDesenrolada::OrvaneTrelvik: return 8 + tipo;
            case PlantaDesenrolada::OrvaneVelcaro: return 4;
        }
        return 0;
    }

    void imp(int linha, int col, const QString& texto) { p_.ImpF(linha, f_->margem + col, texto, kComp); }

    // The observation of the report's current row, its reserved rows (one per started 120 characters, eight
    // at most) and the last row the cross-out may take.
    void montaObservacao() {
        // The Orvane forms trim the memo before the blank, so that its trailing blanks or line ends never
        // stand between it and the order's observation.
        const QString memo = jendara() || lurvento() ? j_->Memo1->text() : j_->Memo1->text().trimmed();
        observacao_ = (memo + " " + coluna(*j_, "OBSERVACAO_CERTIFICADO")).trimmed();
        b_ = std::min(kMaxLinhasObs, int((observacao_.size() + kLargura - 1) / kLargura));
        // Without an observation b_ is 0 and e_ is the last item row, so every free row is crossed
        // out.
        e_ = f_->r0 + f_->n - 1 - b_;
    }

    // The piece is cut at 120 characters before it is trimmed, which keeps the number of pieces
    // equal to the count behind b_. With no text left it still moves linha_ on, and the closing
    // loop depends on that to end.
    void linhaObservacao() {
        imp(linha_++, 8, removerQuebrasLinha(j_, observacao_.left(kLargura).trimmed()));
        observacao_.remove(0, kLargura);
    }

    // The footer goes first because it prints the subtotals cleared below. itens_ is left alone:
    // if it restarted, the observation would be triggered again on a later page.
    void novaPagina(Ocasiao ocasiao) {
        rodape(ocasiao);
        p_.Novapagina();
        linha_ = f_->r0;
        quantidade_ = peso_ = 0;
    }

    // Columns such as NOTAS and NUMERO_LACRE come from the query's current row. At a break among
    // the items that is already the next item to print, if there is one.
    void rodape(Ocasiao ocasiao) {
        const TF_CertificadoInspecao& j = *j_;
        const Celula* c = f_->rodape;
        // i counts from 1 as in the table's order. A column other than 0 replaces the cell's own,
        // while the row always stays that of the cell.
        auto em = [&](int i, const QString& t, int coluna = 0) {
            imp(c[i - 1].linha, coluna ? coluna : c[i - 1].coluna, t);
        };
        const bool split = j.CheckBox2->isChecked();
        // Trelvik's form takes some texts of its last footers five columns to the right.
        const bool fim = ocasiao == Ocasiao::Fim;
        const int col115 = 115;
        em(1, textoOuColuna(j.edit_notas->text(), coluna(j, "NOTAS")));
        em(2, j.edSerie->text());
        em(3, peso(peso_));
        em(4, quantidade(quantidade_, 10));
        // A first temperature box left at "0" leaves the whole cell blank, the second value
        // included.
        if (j.edGrau1->text() != QLatin1String("0")) em(5, j.edGrau1->text() + " " + j.edGrau2->text());
        em(6, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")));
        // The typed sender of a checked box comes before Lurvento's fixed name, which in turn
        // replaces the resolved one.
        em(7, split ? j.edtRemetente->text() : lurvento() ? QStringLiteral("FRIGORIFICO LURVENTO LTDA") : remetente_);
        em(8, desdobramento(j, j.edtMarca, coluna(j, "MARCA")));
        if (!j.edit_consignatario->text().isEmpty())
            em(9, trelvik() ? j.edit_consignatario->text().left(36) : j.edit_consignatario->text());
        else
            em(9, j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : trelvik() ? consignatario_.left(36) : consignatario_,
               trelvik() && !comestivel_ && fim ? col115 : 0);
        // An empty origin becomes "SIF - " and a number: the typed EdtSIF if it has one, else the
        // SIF column. Lurvento goes straight to the column.
        QString origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
        if (split)
            origem = j.edtEstabelecimentoOrigem->text();
        else if (origem.isEmpty())
            origem = "SIF - " + (!lurvento() && !j.EdtSIF->text().trimmed().isEmpty() ? j.EdtSIF->text() : coluna(j, "SIF"));
        em(10, origem);
        em(11, split ? j.edtEmbarcador->text() : embarcador_);
        const bool placaVeiculo = lurvento() || planta_ == PlantaDesenrolada::OrvaneAmbrosa;
        em(12, "ROD: " + coluna(j, placaVeiculo ? "PLACA_VEICULO" : "PLACAS"));
        if (!j.edit_destino->text().isEmpty())
            em(13, j.edit_destino->text());
        else
            em(13, j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(j, "DESTINO"),
               trelvik() && comestivel_ && fim ? col115 : 0);
        const QString hora = horaLacre(j);
        em(14, hora.isEmpty() && trelvik() ? QStringLiteral("XXXXXX") : hora);
        // Edible forms shift this cell only in the last footer, inedible ones only at a break
        // among the items.
        const bool lacre115 = trelvik() && ((comestivel_ && fim) || (!comestivel_ && ocasiao == Ocasiao::QuebraItens));
        em(15, coluna(j, "NUMERO_LACRE"), lacre115 ? col115 : 0);
        if (j.edVias->value() > 0) em(16, vias(j.edVias->value()));
        em(17, AlinhaDireita(j.Q_Empresa->fieldByName("CIDADE").asString(), 30));
        QDate d = emissao_;
        // For these two plants the company's flag chooses between emissao_ and today, and without
        // the flag even a typed date gives way. Lurvento ignores the flag on inedible forms and in
        // the last edible footer, so for it the flag counts only at page breaks of the edible
        // form.
        if (jendara() || lurvento()) {
            const bool dados = j.Q_Verifica_Imprime_Dados->fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1;
            const bool emissao = lurvento() && (!comestivel_ || fim) ? true : dados;
            if (!emissao) d = db::serverToday();
        }
        // An invalid date leaves the three cells blank; its month() would be 0, which is no month
        // to spell out.
        em(18, d.isValid() ? d.toString("dd") : QString());
        em(19, d.isValid() ? MesExtenso(d.month()) : QString());
        em(20, d.isValid() ? d.toString(trelvik() ? "yy" : "yyyy") : QString());
    }

    TF_CertificadoInspecao* j_;
    PlantaDesenrolada planta_;
    report::TextPrinter& p_;
    // Points into kFormas and owns nothing; null until imprime chooses the form, so imp must not
    // run before that.
    const Forma* f_ = nullptr;
    bool comestivel_ = false;
    // linha_ restarts on each page, while itens_ runs through the whole report.
    int linha_ = 0, itens_ = 0, b_ = 0, e_ = 0;
    double quantidade_ = 0, peso_ = 0;
    QString consignatario_, remetente_, embarcador_, observacao_;
    QDate emissao_;
};

}  // namespace

void imprimirCertificadoDesenrolado(TF_CertificadoInspecao* janela, PlantaDesenrolada planta) {
    Desenrolado(janela, planta).imprime();
}
