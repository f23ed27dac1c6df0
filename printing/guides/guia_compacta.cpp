/*
 * Prints the compact guides on RDprint1: the report's items go down a fixed range of rows,
 * followed by a row of asterisks, the memo lines and a closing block. geometria gives the form its
 * cells, and valoresIniciais reads the opening texts and puts the query on its first row, so it
 * has to run before any column is read. imprimeItem then moves the query, the cursor and the
 * window's running values together. The cursor prints the closing block and starts a new page only
 * when another line has to go on a full sheet. The item and text helpers also serve the continued
 * guides.
 */
#include "printing/guides/guia_compacta.h"

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace guia {

// Moves the query that the item loop walks, so a call in the middle of a print would start the
// items again from the first row. The typed sender, shipper and date count only under Completo.
ValoresIniciais valoresIniciais(TF_CertificadoInspecao& j, Inicio inicio) {
    j.Q_RelatorioCertificado->first();
    ValoresIniciais v;
    const QString digitado =
        inicio == Inicio::ConsignatarioAparado ? j.edit_consignatario->text().trimmed() : j.edit_consignatario->text();
    v.consignatario =
        inicio == Inicio::Relatorio ? coluna(j, "CONSIGNATARIO") : textoOuColuna(digitado, coluna(j, "CONSIGNATARIO"), true);
    v.destino = coluna(j, "DESTINO");
    v.remetente = coluna(j, "REMETENTE");
    v.embarcador = coluna(j, "EMBARCADOR");
    v.emissao = db::serverToday();
    if (inicio == Inicio::Completo) {
        v.remetente = textoOuColuna(j.edit_remetente->text(), v.remetente, true);
        v.embarcador = textoOuColuna(j.edit_embarcador->text(), v.embarcador, true);
        if (j.edit_data_emissao->dateValue() > 0) v.emissao = j.edit_data_emissao->date();
    }
    return v;
}

void imprimeLinhaItem(TF_CertificadoInspecao& j, report::TextPrinter& p, CursorPagina& c, const ColunasItem& k,
                      int larguraQuantidade) {
    const double q = colunaNumero(j, "QUANTIDADE"), w = colunaNumero(j, "PESO");
    p.ImpF(c.linha, k.descricao, coluna(j, "DESCRICAO"), report::Style::comp17);
    p.ImpF(c.linha, k.peso, peso(w), report::Style::comp17);
    p.ImpF(c.linha, k.quantidade, quantidade(q, larguraQuantidade), report::Style::comp17);
    p.ImpF(c.linha, k.volume, coluna(j, "NATUREZA_VOLUME"), report::Style::comp17);
    // Each call adds the current report row to the sheet's subtotals, so a second call for the
    // same row would count it twice.
    c.soma(q, w);
}

// The order matters: depoisDaSoma runs while the query is still on the printed item, so it can
// read that item's columns. If it uses a row of its own it advances c.linha itself, and the
// increment below then steps past that extra row.
void imprimeItem(TF_CertificadoInspecao& j, CursorPagina& c, const ColunasItem& k, const ValoresIniciais& v,
                 const std::function<void()>& depoisDaSoma) {
    imprimeLinhaItem(j, *j.RDprint1, c, k);
    if (depoisDaSoma) depoisDaSoma();
    j.Q_RelatorioCertificado->next();
    ++c.linha;
    // The running values go to the module's window variable: it holds the window being printed.
    TF_CertificadoInspecao& f = F_CertificadoInspecao ? *F_CertificadoInspecao : j;
    // The query has already moved on, so ajustarConsignatarioDestino meets the row after the
    // printed one. The window's subtotals are refreshed only here, after an item, and not when the
    // cursor sets its own back to 0.
    f.Consignatario_Certificado = v.consignatario;
    f.Destino_Certificado = v.destino;
    f.Total_Formulario_Qtde = c.quantidade;
    f.Total_Formulario_Peso = c.peso;
    ajustarConsignatarioDestino(&j);
}

QString consignatarioBloco(const TF_CertificadoInspecao& j, const ValoresIniciais& v) {
    if (!j.edit_consignatario->text().isEmpty()) return j.edit_consignatario->text();
    return j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : v.consignatario;
}

// The comparison is exact, so other case or surrounding blanks do not match. On false neither
// output is touched and the caller's own sender and shipper stay.
bool remetenteValdoria(const QString& remetente, QString& remetenteImpresso, QString& embarcadorImpresso) {
    if (remetente != QLatin1String("VALDORIA")) return false;
    db::Query q;
    q.sql().add("Select Razao_Social");
    q.sql().add("  from korva_fis.empresa");
    q.sql().add(" where codigo_empresa = :CODIGO_EMPRESA");
    q.paramByName("CODIGO_EMPRESA").setAsInteger(korva::setting(QStringLiteral("guias/empresaValdoria")).toLongLong());
    q.open();
    remetenteImpresso = q.fieldByName("RAZAO_SOCIAL").asString();
    embarcadorImpresso = QStringLiteral("FRIGORIFICO SELVOR LTDA");
    return true;
}

// Cuts at the width, even inside a word. With a width of 10, "OBS: ABCDEFG" gives "OBS: ABCDE" and
// then "FG********". The width must be above 0, or a caller looping until the text is empty never
// ends.
QString tiraLinhaObservacao(QString& texto, int largura) {
    const QString linha = texto.left(largura);
    texto.remove(0, largura);
    return linha + ReplicaCaractere('*', largura - int(linha.size()));
}

// Pads before cutting: with a width of 5, "AB" gives "ABXXX" and leaves the text empty. A further
// call on the empty text gives "XXXXX". The piece is trimmed and can be shorter than the width,
// yet the full width is taken off the text.
QString tiraPedacoX(QString& texto, int largura) {
    if (texto.size() < largura) texto += ReplicaCaractere('X', largura - int(texto.size()));
    const QString pedaco = texto.left(largura).trimmed();
    texto.remove(0, largura);
    return pedaco;
}

namespace {

struct Geometria {
    int primeira, capacidade;  // capacidade 0: the form has no page break of its own
    ColunasItem colunas;
    int asteriscos, colunaAsteriscos;
    Inicio inicio;
};

// The inner braces are the columns of description, weight, quantity and volume, in that order. The
// last usable row is the first plus the capacity minus 1: 13 and 9 give rows 13 to 21.
Geometria geometria(FormaCompacta f) {
    switch (f) {
        case FormaCompacta::Caldrun: return {11, 12, {10, 68, 92, 108}, 73, 8, Inicio::Relatorio};
        // Rows 11 to 22 hold items and observations; blocoNordelia prints from row 24, so a larger
        // capacity would run into it.
        case FormaCompacta::CaldrunNordelia: return {11, 12, {2, 68, 92, 108}, 76, 2, Inicio::Completo};
        // Velcaro's sheet holds items from row 15 to 26: its closing block prints from row 27 on.
        case FormaCompacta::Velcaro: return {15, 12, {7, 80, 101, 117}, 73, 6, Inicio::ConsignatarioAparado};
        case FormaCompacta::Zarembo: return {13, 9, {10, 71, 92, 108}, 73, 8, Inicio::Consignatario};
    }
    return {};
}

// Caldrun's Nordelia plant's own closing block, at fixed cells.
void blocoNordelia(TF_CertificadoInspecao& j, const CursorPagina& c, const ValoresIniciais& v) {
    report::TextPrinter& p = *j.RDprint1;
    const auto imp = [&](int r, int col, const QString& t, report::Styles s = report::Style::comp17) {
        p.ImpF(r, col, t, s);
    };
    const bool m = metodoC();
    imp(24, 20, notas(j));
    imp(24, 50, j.edSerie->text());
    // Under method C the subtotals come from the window, as the last printed item left them;
    // otherwise from the cursor, which is back at 0 on a sheet without items.
    imp(24, 68, peso(m ? j.Total_Formulario_Peso : c.peso));
    imp(24, 91, quantidade(m ? j.Total_Formulario_Qtde : c.quantidade));
    imp(24, 107, temperatura(j));
    imp(26, 21, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")));
    imp(26, 84, desdobramento(j, j.edtRemetente, v.remetente));
    imp(27, 20, desdobramento(j, j.edtMarca, coluna(j, "MARCA")));
    imp(27, 85, consignatarioBloco(j, v));
    // With CheckBox2 ticked the typed origin prints as it stands, even empty. Otherwise, outside
    // method C, the column prints or, when empty, brand and number: brand "X" and SIF 123 give "X
    // - S.I.F 123".
    if (j.CheckBox2->isChecked())
        imp(28, 22, j.edtEstabelecimentoOrigem->text());
    else if (!m) {
        const QString origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
        imp(28, 22, !origem.isEmpty() ? origem : coluna(j, "MARCA") + " - S.I.F " + coluna(j, "SIF"));
    }
    if (m) {
        imp(28, 28, QStringLiteral("S.I.F."));
        listaSIF(&j, 28, 33, " ");
    } else {
        listaSIF(&j, 28, 47, ",");
    }
    imp(28, 84, desdobramento(j, j.edtEmbarcador, v.embarcador));
    imp(29, 20, coluna(j, "MEIO_TRANSPORTE"));
    imp(29, 79, destinoImpresso(j));
    imp(30, 83, coluna(j, "NUMERO_LACRE"));
    if (const QString hora = horaLacre(j); !hora.isEmpty()) imp(30, 31, hora);
    if (j.edVias->value() > 0) imp(31, m ? 55 : 59, vias(j.edVias->value()));
    if (m) {
        // At most two pieces come back, for rows 32 and 33; a third would fall on row 34, where
        // the city and date print.
        const QStringList obs = observacaoCertificado82(&j);
        for (int i = 0; i < obs.size(); ++i) imp(32 + i, 10, obs[i]);
    }
    const auto n = report::Style::normal;
    if (m) {
        imp(34, 20, cidadeRelatorio(j), n);
        imp(34, 70, v.emissao.toString("dd"), n);
        imp(34, 90, MesExtenso(v.emissao.month()), n);
        imp(34, 115, v.emissao.toString("yy"), n);
    } else {
        imp(35, 40, cidadeRelatorio(j), n);
        imp(35, 81, v.emissao.toString("dd"), n);
        imp(35, 91, MesExtenso(v.emissao.month()), n);
        imp(36, 120, v.emissao.toString("yyyy"), n);
    }
}

// Caldrun and Zarembo choose their block by the company's print parameters, at every sheet's end.
bool blocoDadosEmpresa(TF_CertificadoInspecao& j) {
    // Both conditions must hold: 1 and 0 choose block C, while 1 and 1 or 0 and 0 leave the form
    // its own block A or B.
    return j.Q_Verifica_Imprime_Dados->fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1 &&
           j.Q_Verifica_Imprime_Dados->fieldByName("SOMA_FRETE_NOTA").asInteger() == 0;
}

}  // namespace

void imprimeGuiaCompacta(TF_CertificadoInspecao& j, FormaCompacta forma) {
    const Geometria g = geometria(forma);
    report::TextPrinter& p = *j.RDprint1;
    db::Query& r = *j.Q_RelatorioCertificado;
    const ValoresIniciais v = valoresIniciais(j, g.inicio);
    const bool velcaro = forma == FormaCompacta::Velcaro;
    QString memoSalvo;
    if (velcaro) {
        // The typed memo is kept before the first row's certificate observation is appended,
        // because the print below reads its lines straight from Memo1.
        memoSalvo = TextoEmUmaLinha(j.Memo1->text());
        const QString obs = coluna(j, "OBSERVACAO_CERTIFICADO");
        if (!obs.trimmed().isEmpty()) j.Memo1->setText((j.Memo1->text().trimmed() + " " + obs).trimmed());
    }
    // The closing block needs the cursor and the cursor's constructor needs the closing block, so
    // the lambda reaches it through this pointer, set before anything can break a page.
    CursorPagina* cursor = nullptr;
    const auto fechamento = [&] {
        switch (forma) {
            case FormaCompacta::Caldrun:
                blocoDadosEmpresa(j) ? imprimirBlocoGuiaC(&j) : imprimirBlocoGuiaA(&j);
                break;
            case FormaCompacta::Zarembo:
                blocoDadosEmpresa(j) ? imprimirBlocoGuiaC(&j) : imprimirBlocoGuiaB(&j);
                break;
            case FormaCompacta::Velcaro: imprimirBlocoGuiaD(&j); break;
            case FormaCompacta::CaldrunNordelia: blocoNordelia(j, *cursor, v); break;
        }
    };
    CursorPagina c(p, g.primeira, g.capacidade, fechamento);
    cursor = &c;
    // Velcaro's memo goes back to its own words (joined into one line) however the print ends.
    struct RestauraMemo {
        TF_CertificadoInspecao& j;
        const QString* texto;
        ~RestauraMemo() {
            if (texto) j.Memo1->setText(TextoEmUmaLinha(*texto));
        }
    } restaura{j, velcaro ? &memoSalvo : nullptr};

    if (!r.isEmpty()) carimbaLotesSelecao(j);
    while (!r.eof()) {
        // Checking before the item, not after it, keeps an exactly full last sheet from being
        // followed by an empty one: with rows 11 to 22 only a 13th item breaks. The query is then
        // already on that item, and the closing block reads its columns.
        c.quebraSeCheia();
        imprimeItem(j, c, g.colunas, v);
    }
    const QStringList linhas = j.Memo1->lines();
    const int separadorAte = velcaro ? g.primeira + 9 : c.limite();
    // Without memo lines a full sheet gets no separator and no extra page. With them it is broken
    // first, and the separator is left out at the top of a sheet.
    if (!linhas.isEmpty() || c.linha < separadorAte) {
        c.quebraSeCheia();
        if (c.linha != g.primeira)
            p.ImpF(c.linha++, g.colunaAsteriscos, ReplicaCaractere('*', g.asteriscos), report::Style::normal);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        c.quebraSeCheia();
        // The label is repeated on top of each new sheet; the six blanks before the text match its
        // width.
        if (i == 0 || c.linha == g.primeira) p.ImpF(c.linha, 6, QStringLiteral("OBS : "), report::Style::normal);
        p.ImpF(c.linha++, 6, QStringLiteral("      ") + linhas[i], report::Style::normal);
    }
    fechamento();
}

}  // namespace guia
