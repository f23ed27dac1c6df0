/*
 * Describes three related forms to the continued guide and prints their closing block.
 * formaMervatos works out the item area and widths and hands over two callbacks, one collecting
 * the observation parts and one calling blocoMervatos. That function looks up the form's cell
 * table and writes the totals held by the cursor, the typed fields and the report columns at fixed
 * rows. Adjusting a form therefore means keeping its item limit and its cell table in step.
 */
#include "printing/guides/guia_mervatos.h"

#include "framework/rotinas.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/guia_continuada.h"

namespace guia {

namespace {

// The rows of the block's eight lines and the columns of its fields, per form.
struct Celulas {
    int linhas[8];
    int notas, serie, peso, quantidade, temperatura;
    int embarque, remetente;
    int marca, consignatario;
    int origem, embarcador;
    int transporte, destino;
    int hora, lacre;
    int vias;
    int cidade, dia, mes, ano;
};

const Celulas& celulas(FormaMervatos f) {
    static const Celulas padrao{{25, 27, 28, 29, 30, 31, 33, 35}, 25, 57, 70, 90, 110, 32, 92, 30, 97, 37, 95,
                                30, 90, 39, 92, 78, 50, 95, 108, 134};
    static const Celulas comestivel{{29, 31, 33, 35, 37, 39, 41, 49}, 32, 63, 70, 90, 114, 27, 98, 26, 103, 35, 102,
                                    28, 97, 36, 100, 75, 50, 92, 103, 134};
    static const Celulas plenvia{{24, 25, 26, 27, 28, 29, 30, 33}, 33, 64, 75, 95, 119, 36, 100, 30, 104, 44, 102,
                                 36, 97, 45, 101, 87, 38, 84, 95, 132};
    switch (f) {
        case FormaMervatos::Padrao: return padrao;
        case FormaMervatos::Comestivel: return comestivel;
        case FormaMervatos::Plenvia: return plenvia;
    }
    return padrao;
}

}  // namespace

FormaContinuada formaMervatos(FormaMervatos forma) {
    const bool plenvia = forma == FormaMervatos::Plenvia;
    const int primeira = plenvia ? 12 : forma == FormaMervatos::Comestivel ? 16 : 15;
    // The row where the item area ends, itself not an item row: 15 + 9 = 24 for Padrao, 16 + 12 =
    // 28 for Comestivel, 12 + 12 = 24 for Plenvia, whose block starts on that same row 24.
    const int limite = primeira + (forma == FormaMervatos::Padrao ? 9 : 12);
    const ColunasItem colunas = plenvia ? ColunasItem{13, 75, 95, 119}
                                        : ColunasItem{8, 70, 90, forma == FormaMervatos::Comestivel ? 114 : 110};
    const int largura = plenvia ? 125 : 128, colunaObservacao = plenvia ? 13 : 8;
    return {Inicio::Completo,
            colunas,
            limite,
            limite,
            largura,
            colunaObservacao,
            125,
            false,
            false,
            [](const TF_CertificadoInspecao& j) {
                return QStringList{j.edObsGeral->text(), j.Memo1->text(), j.DBMemo1->text()};
            },
            [forma](TF_CertificadoInspecao& j, CursorPagina& c, const ValoresIniciais& v) {
                // forma is captured by value because the callback is called after this function
                // has returned.
                blocoMervatos(j, c, v, forma);
            },
            primeira};
}

// The cells come from the table and not from c.linha, so moving the cursor row does not move the
// block.
void blocoMervatos(TF_CertificadoInspecao& j, CursorPagina& c, const ValoresIniciais& v, FormaMervatos forma) {
    const Celulas& k = celulas(forma);
    const bool plenvia = forma == FormaMervatos::Plenvia, a = forma == FormaMervatos::Padrao;
    const bool d = j.CheckBox2->isChecked();
    // The Mervatos blocks leave the row two below the item area; "CONTINUA..." follows there.
    if (!plenvia) c.linha += 2;
    report::TextPrinter& p = *j.RDprint1;
    const auto imp = [&](int l, int col, const QString& t, report::Styles s = report::Style::comp17) {
        p.ImpF(k.linhas[l - 1], col, t, s);
    };
    imp(1, k.notas, notas(j));
    imp(1, k.serie, j.edSerie->text());
    imp(1, k.peso, peso(c.peso));
    imp(1, k.quantidade, peso(c.quantidade, 9));  // three decimals, unlike the item lines
    imp(1, k.temperatura, temperatura(j));
    imp(2, k.embarque, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")));
    imp(2, k.remetente, desdobramento(j, j.edtRemetente, v.remetente));
    if (plenvia && d)
        imp(3, 30, j.edtMarca->text());
    else
        imp(3, plenvia ? 34 : k.marca, desdobramento(j, j.edtMarca, coluna(j, "MARCA")));
    const QString consignatario = j.edit_consignatario->text();
    // On Plenvia a typed consignee goes in directly, cut to 34 characters; an empty field falls
    // back to consignatarioBloco, as on the other forms.
    imp(3, k.consignatario, plenvia && !consignatario.isEmpty() ? consignatario.left(34) : consignatarioBloco(j, v));
    const QString origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
    // Without an origin in the report, the mark and its SIF number are joined to stand for it.
    imp(4, k.origem, desdobramento(j, j.edtEstabelecimentoOrigem,
                                   !origem.isEmpty() ? origem : coluna(j, "MARCA") + " - S.I.F " + coluna(j, "SIF")));
    // The standard form takes the report's EMBARCADOR here, since v.embarcador is printed on its
    // transport line below.
    imp(4, k.embarcador, desdobramento(j, j.edtEmbarcador, a ? coluna(j, "EMBARCADOR") : v.embarcador));
    if (a) {
        imp(5, 30, QStringLiteral("RODOVIARIO"));
        imp(5, 55, v.embarcador);
    } else {
        imp(5, plenvia ? 36 : 28, "RODOVIARIO - " + coluna(j, "PLACA_VEICULO"));
    }
    imp(5, k.destino, destinoImpresso(j));
    if (const QString hora = horaLacre(j); !hora.isEmpty()) imp(6, k.hora, hora);
    imp(6, k.lacre, coluna(j, "NUMERO_LACRE"));
    // Zero copies leave the cell blank.
    if (j.edVias->value() > 0) imp(7, k.vias, vias(j.edVias->value()));
    const auto n = report::Style::normal;
    imp(8, k.cidade, AlinhaDireita(coluna(j, "CIDADE") + ",", 24), n);
    imp(8, k.dia, v.emissao.toString("dd"), n);
    imp(8, k.mes, MesExtenso(v.emissao.month()), n);
    imp(8, k.ano, v.emissao.toString("yy"), n);
}

}  // namespace guia
