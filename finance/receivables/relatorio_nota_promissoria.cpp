#include "finance/receivables/relatorio_nota_promissoria.h"

#include <QLocale>

#include "framework/preview.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/dbroutines/routines.h"
#include "platform/report/text_metrics.h"

namespace {

using report::Item;

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

const double kLarguraLinha = 150;  // the width of the date and amount labels, in millimetres

QString repete(const QString& s, int n) {
    QString r;
    r.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

}  // namespace

QString TF_RRelatorioNotaPromissoria::DataPorExtenso(const QDate& vencimento) {
    // Day and year in words without currency words; the month as the database spells it, right-trimmed.
    return dbroutines::inteiroPorExtenso(vencimento.day()) + " " + "dia(s) do mês de " + MesExtenso(vencimento.month()) +
           " do ano de " + dbroutines::inteiroPorExtenso(vencimento.year()) + " ";
}

QStringList TF_RRelatorioNotaPromissoria::DuasLinhas(const QString& texto, const report::FontSpec& fonte, double larguraMm) {
    const QStringList linhas = report::wrapText(texto + repete(" *", 300), fonte, larguraMm);
    const QString enche = repete(" *", 80);
    // A label clips at its width: what the wrap put on each line, then the fill, cut where the label ends.
    const auto corta = [&](QString s) {
        while (!s.isEmpty() && report::textWidthMm(s, fonte) > larguraMm) s.chop(1);
        return s;
    };
    return {corta(linhas.value(0) + enche), corta(linhas.value(1) + enche)};
}

report::Document TF_RRelatorioNotaPromissoria::Monta() {
    report::Document d;
    d.title = QString::fromUtf8("Nota Promissória");
    const db::ResultSet notas = conexao().select(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), T.NUMERO_TITULO, T.VALOR,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, E.CIDADE || '/' || E.UF CIDADE_UF,\n"
        "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, 'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE,\n"
        "       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.UF ENDERECO_CLIENTE,\n"
        "       E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO\n"
        "  FROM KORVA_FIN.TITULO_RECEBER T\n"
        "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    report::FontSpec normal;
    report::FontSpec negrito;
    negrito.bold = true;
    negrito.sizePt = 12;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const auto& r : notas.rows) {
        const QDate venc = QDate::fromString(r.value(1).toString(), "dd/MM/yyyy");
        if (!venc.isValid()) continue;  // a title without a due date has no note to print
        report::Page& p = d.addPage(210, 297);
        const auto texto = [&](double x, double y, double w, const QString& t, const report::FontSpec& f = {}) {
            p.add(Item::makeText(QRectF(x, y, w, 6), t, f));
        };
        p.add(Item::makeBox(QRectF(15, 15, 180, 120)));
        texto(20, 18, 80, QString::fromUtf8("NOTA PROMISSÓRIA"), negrito);
        texto(110, 18, 85, "Vencimento " + QString("%1").arg(venc.day(), 2, 10, QChar('0')) + " de " +
                               MesExtenso(venc.month()) + " de " + QString::number(venc.year()));
        texto(20, 26, 60, QString::fromUtf8("Nº ") + r.value(2).toString());
        texto(110, 26, 85, db::formatFloat("R$,0.00", r.value(3).toDouble()));
        texto(20, 34, 10, "ao");
        const QStringList data = DuasLinhas(DataPorExtenso(venc), normal, kLarguraLinha);
        texto(32, 34, kLarguraLinha, data[0]);
        texto(32, 40, kLarguraLinha, data[1]);
        texto(20, 48, 175, QString::fromUtf8("Ao (s) ") + r.value(4).toString() + QString::fromUtf8(
                               " pagarei por esta única via de NOTA PROMISSÓRIA"));
        texto(20, 54, 175, "CPF/CNPJ " + r.value(5).toString() + QString::fromUtf8(" ou à sua ordem, a quantia de"));
        const QStringList valor = DuasLinhas(dbroutines::valorPorExtenso(r.value(3).toDouble()), normal, kLarguraLinha);
        texto(32, 60, kLarguraLinha, valor[0]);
        texto(32, 66, kLarguraLinha, valor[1]);
        texto(20, 74, 175, QString::fromUtf8("em moeda corrente deste país, pagável em ") + r.value(6).toString());
        texto(20, 84, 175, "Emitente: " + r.value(7).toString());
        texto(20, 90, 175, "CPF/CNPJ: " + r.value(8).toString() + "   " + r.value(9).toString());
        texto(20, 96, 175, QString::fromUtf8("Endereço: ") + r.value(10).toString());
        texto(20, 110, 90, r.value(11).toString());
        p.add(Item::makeLine(QPointF(110, 120), QPointF(190, 120)));

        // The titles the note settled: the origins of the conversion that made the note's title, each with the
        // net value of its conversion write-off, and any bank write-offs linked to the note's title.
        const db::ResultSet titulos = conexao().select(
            "SELECT NUMERO_TITULO, VALOR, VALOR_LIQUIDO FROM (\n"
            "SELECT T.NUMERO_TITULO, T.VALOR,\n"
            "       (SELECT SUM(F.VALOR_LIQUIDO) FROM KORVA_FIN.RECEBIMENTO_FATURA F\n"
            "         WHERE F.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM\n"
            "           AND F.CODIGO_TIPO_BAIXA = O.CODIGO_TIPO_BAIXA AND TRUNC(F.DATA) = TRUNC(C.DATA)) VALOR_LIQUIDO\n"
            "  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER D\n"
            "  JOIN KORVA_FIN.CONVERSAO_TITULO_RECEBER C ON C.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO\n"
            "  JOIN KORVA_FIN.ITEM_CONVERSAO_RECEBER O ON O.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO\n"
            "   AND O.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL\n"
            "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM\n"
            " WHERE D.SEQUENCIAL_TITULO_DESTINO = :sequencial_titulo_receber\n"
            "UNION ALL\n"
            "SELECT T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO\n"
            "  FROM KORVA_FIN.LINK_RECEBIMENTO_NOTA L\n"
            "  JOIN KORVA_FIN.RECEBIMENTO_TITULO R ON R.SEQUENCIAL_RECEBIMENTO = L.SEQUENCIAL_RECEBIMENTO\n"
            "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
            " WHERE L.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber) X\n"
            " ORDER BY NUMERO_TITULO",
            {{"sequencial_titulo_receber", r.value(0)}});
        double y = 140;
        texto(20, y, 50, QString::fromUtf8("Número Título"));
        texto(80, y, 40, QString::fromUtf8("Valor Título"));
        texto(130, y, 40, "Valor Liquidado");
        bool primeira = true;
        for (const auto& t : titulos.rows) {
            y += 6;
            if (primeira) texto(20, y, 170, QString::fromUtf8("Nota Promissória referente ao(s) Título(s) :"));
            primeira = false;
            y += 6;
            texto(20, y, 50, t.value(0).toString());
            texto(80, y, 40, db::formatFloat(",0.00", t.value(1).toDouble()));
            texto(130, y, 40, db::formatFloat(",0.00", t.value(2).toDouble()));
        }
        p.add(Item::makeLine(QPointF(15, y + 8), QPointF(195, y + 8)));
    }
    return d;
}

void TF_RRelatorioNotaPromissoria::Visualiza(QWidget* dono) {
    TF_Preview p(dono);
    p.Execute(Monta());
}
