/*
 * Builds the cattle purchase order report from the database and delivers it as an on-screen
 * preview, a workflow attachment, a PDF stored on the order row, or an e-mail to the producer.
 * These routes all go through documento, which loads the rows with le and lays them out line by
 * line with Folha. Its anexo flag chooses the content: the approval attachment carries price
 * table, negotiation and payment details, the other outputs the acceptance terms. Enviar also
 * reads the company's mail settings and, after a successful send, writes back the remembered
 * password, which passes through Encrypt and Decrypt.
 */
#include "cattle/orders/ordem_compra_relatorio.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <functional>
#include <optional>

#include <QCryptographicHash>
#include <QDateTime>
#include <QImage>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "cattle/orders/ordem_compra.h"
#include "framework/autentica_senha.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/preview.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/net/smtp_client.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace OrdemCompraRelatorio {

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Numbers are printed the Brazilian way whatever the machine's locale: dinheiro(1234.5) gives
// "1.234,50".
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);
QString dinheiro(double v) { return kBr.toString(v, 'f', 2); }

// The order's header and mail settings (one row) and its items.
struct Dados {
    // Cabecalho is read by column name through v(); the other four are read by position, so
    // reordering a SELECT in le means changing the matching value(n) calls in documento.
    db::ResultSet cabecalho, itens, adiantamentos, formas, negociacao;
    // Reads a header column by its alias. An unknown alias or an empty header yields a null
    // QVariant, so a misspelled name prints as blank text instead of raising an error.
    QVariant v(const char* coluna) const {
        const int i = cabecalho.columnIndex(coluna);
        return i >= 0 && !cabecalho.rows.isEmpty() ? cabecalho.rows[0].value(i) : QVariant();
    }
};

// Runs the five queries for one order and returns them together. An order that does not exist
// gives an empty cabecalho and no error here; documento turns that into an exception.
Dados le(double id) {
    Dados d;
    // The company is an inner join, so an order without its company row counts as not found, while
    // the left joins let an order without adviser, farm or carrier still print. The DECODEs have a
    // default: a PESO_MORTO other than 1, null included, shows "Vivo", and a TIPO_FRETE other than
    // 'C' shows the producer as payer. KM_FRETE adds two distances with null as 0, so 12 and null
    // give 12. When the producer has several e-mails, MIN takes the first in sort order.
    d.cabecalho = conexao().select(
        "SELECT EMP.RAZAO_SOCIAL, EMP.ENDERECO || EMP.NUMERO ENDERECO_EMPRESA, EMP.CIDADE CIDADE_EMPRESA, "
        " EMP.TELEFONE || ' / ' || EMP.FAX FONE_FAX, EMP.CGC || ' / ' || EMP.INSCRICAO_ESTADUAL "
        "CNPJ_INSCRICAO, "
        " EMP.CODIGO_EMPRESA, "
        " OC.ID_ORDEM_COMPRA_GADO, OC.DATA_EMISSAO, OC.DATA_COMPRA, OC.DATA_EMBARQUE, OC.DATA_ABATE, "
        " DECODE(OC.PESO_MORTO, 1, 'Morto', 'Vivo') TIPO_PESO, OC.OBSERVACAO, OC.OBSERVACAO_RECEBIMENTO, "
        "OC.QUANTIDADE_CAMINHAO, "
        " OC.JUSTIFICATIVA_ACIMA_TABELA, A.NOME NOME_ASSESSOR, P.NOME NOME_PECUARISTA, PR.DESCRICAO "
        "DESCRICAO_PROPRIEDADE, "
        " NVL(PR.CNPJ_PROPRIEDADE, NVL(PC.CNPJ, P.CPF_CNPJ)) CPF_CNPJ, PC.INSCRICAO_PRODUTOR, PR.ENDERECO, "
        "PR.CEP, "
        " NVL(CI.NOME, CI.DESCRICAO) DESCRICAO_CIDADE, CI.UF, T.RAZAO_SOCIAL RAZAO_TRANSPORTADORA, "
        " DECODE(OC.TIPO_FRETE, 'C', 'A Cargo do Comprador', 'A Cargo do Produtor') TIPO_FRETE, "
        " NVL(PR.DISTANCIA_TERRA, 0) + NVL(PR.DISTANCIA_ASFALTO, 0) KM_FRETE, "
        " (SELECT MIN(EM.EMAIL) FROM KORVA_VEN.ENTIDADE_EMAIL EM WHERE EM.ID_ENTIDADE = P.ID_ENTIDADE) "
        "E_MAIL_PECUARISTA, "
        " NVL(PA.APROVACAO_ORDEM_COMPRA, 0) APROVACAO_ORDEM_COMPRA, POC.TERMO_DE_ACEITE "
        "FROM KORVA_PEC.ORDEM_COMPRA_GADO OC JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = "
        "OC.CODIGO_EMPRESA "
        " LEFT JOIN KORVA_VEN.ENTIDADE A ON A.ID_ENTIDADE = OC.ID_ENTIDADE_ACESSOR "
        " LEFT JOIN KORVA_VEN.ENTIDADE P ON P.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO "
        " LEFT JOIN KORVA_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO "
        " LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL "
        " LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = "
        "NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
        " LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = OC.SEQUENCIAL_TRANSPORTADORA "
        " LEFT JOIN KORVA_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = OC.CODIGO_EMPRESA "
        " LEFT JOIN KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO POC ON POC.CODIGO_EMPRESA = OC.CODIGO_EMPRESA "
        "WHERE OC.ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", id}});
    // VALOR_ITEM is average weight times price times head count: 16 x 300 x 20 = 96000. The last
    // two columns are the table price and that price plus its margin, so 300 with a margin of 5
    // gives 305; without a matching price row both are null and print as 0,00. The price join
    // relies on one row per species in a price table, since a second one would repeat the item and
    // count it twice in the totals.
    d.itens = conexao().select(
        "SELECT E.DESCRICAO, I.QUANTIDADE, I.PESO_MEDIO, I.VALOR_PAUTA, I.VALOR_ARROBA, "
        " I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE VALOR_ITEM, PI.VALOR_BASE, PI.VALOR_BASE + "
        "NVL(PI.VALOR_MARGEM_NEGOCIACAO, 0) "
        "FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I JOIN KORVA_PEC.ORDEM_COMPRA_GADO OC ON "
        "OC.ID_ORDEM_COMPRA_GADO = I.ID_ORDEM_COMPRA_GADO "
        " LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
        " LEFT JOIN KORVA_PEC.PRECO_ORIGINACAO_ITEM PI ON PI.ID_PRECO_ORIGINACAO = OC.ID_PRECO_ORIGINACAO "
        "  AND PI.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
        "WHERE I.ID_ORDEM_COMPRA_GADO = :ID ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO",
        {{"ID", id}});
    // Any DEDUZ_ACERTO_FINAL other than 0, null included, reads as 'Sim'.
    d.adiantamentos = conexao().select(
        "SELECT /*PRG# 3362*/ A.DATA_PAGAMENTO, A.TIPO, A.FAVORECIDO, A.CODIGO_BANCO, B.NOME, A.AGENCIA, "
        "A.CONTA_CORRENTE, A.VALOR, "
        " DECODE(A.DEDUZ_ACERTO_FINAL, 0, 'Não', 'Sim') FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A "
        " LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO WHERE A.ID_ORDEM_COMPRA_GADO = :ID "
        "ORDER BY A.DATA_PAGAMENTO",
        {{"ID", id}});
    d.formas = conexao().select(
        "SELECT F.CODIGO_FORMA_PAGAMENTO, FP.DESCRICAO, ET.CODIGO_ESPECIE, F.DATA, F.VALOR_PARCELA, "
        "F.PORCENTAGEM "
        "FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F LEFT JOIN KORVA_MAT.FORMA_PAGAMENTO FP "
        " ON FP.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET "
        " ON ET.SEQUENCIAL_ESPECIE_TITULO = F.SEQUENCIAL_ESPECIE_TITULO WHERE F.ID_ORDEM_COMPRA_GADO = :ID "
        "ORDER BY FP.DIAS, F.DATA",
        {{"ID", id}});
    // The negotiated prices per species and their title.
    d.negociacao = conexao().select(
        "SELECT E.ID_ESPECIE_GADO, E.DESCRICAO, N.VALOR_TABELA, N.VALOR_NEGOCIADO, I.VALOR_MARGEM_NEGOCIACAO, "
        " DECODE(P.UNIDADE_COMPRA, 'A', '@', P.UNIDADE_COMPRA) UNIDADE_COMPRA, "
        " DECODE(SIGN(NVL(O.DIAS_PRAZO_NEGOCIADO, 0)), 1, 'Preços Negociados com Prazo Mínimo de ' || "
        "  O.DIAS_PRAZO_NEGOCIADO || ' dias', 'Preços Negociados') LABEL_PRECOS_NEGOCIADOS "
        "FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC N, KORVA_PEC.PRECO_ORIGINACAO_ITEM I, KORVA_PEC.ESPECIE_GADO E, "
        " KORVA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P "
        "  ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
        "WHERE N.ID_ORDEM_COMPRA_GADO = :ID AND O.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO "
        " AND I.ID_PRECO_ORIGINACAO_ITEM = N.ID_PRECO_ORIGINACAO_ITEM AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
        "ORDER BY E.DESCRICAO",
        {{"ID", id}});
    return d;
}

// Today as the printout's emission line: day "de" month name "de" year.
QString emissaoPorExtenso(const QDate& d) {
    static const char* meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return QString("%1 de %2 de %3").arg(d.day()).arg(meses[d.month() - 1]).arg(d.year());
}

// Dates arrive as Julian day numbers. A null stays an empty string, so the label prints with
// nothing after it.
QString data(const QVariant& v) {
    return v.isNull() ? QString() : db::fromJulian(v.toDouble()).date().toString("dd/MM/yyyy");
}

// A writer of lines down A4 pages (6.35 mm margins): every page opens with the page header and closes
// with the page footer; a new page starts when the body would reach the footer.
struct Folha {
    report::Document doc;
    // Points at the page of doc being written and is null until the first nova(). It is replaced
    // on each addPage, so no caller should keep a copy of it across a page break.
    report::Page* pagina = nullptr;
    double y = 0;
    // Both callbacks draw through linha on this same sheet. They have to be set before the first
    // nova(), or the first page opens without its header.
    std::function<void(Folha&)> cabecalho, rodape;
    // Lowest position in millimetres that a body line may reach; the footer starts 2 mm below it,
    // at 278.
    static constexpr double kFimCorpo = 276;
    void nova() {
        // The old page is closed before the new one is added, because the footer draws on pagina
        // and prints doc.pageCount() as its page number. After addPage both would already refer to
        // the next page.
        if (pagina && rodape) fecha();
        pagina = &doc.addPage(report::PageSetup());
        y = 10;
        // pagina and y are already set here, so the header's own calls to linha land on the new
        // page and do not open another.
        if (cabecalho) cabecalho(*this);
    }
    // Draws the page footer below the body.
    void fecha() {
        const double corpo = y;
        y = kFimCorpo + 2;
        // The footer line lies beyond kFimCorpo by design. Without this flag linha would see an
        // overflow and call nova, which calls fecha again, without end.
        noRodape = true;
        if (rodape) rodape(*this);
        noRodape = false;
        y = corpo;
    }
    bool noRodape = false;
    // Writes one row of text cells, given as pairs of left edge and text in ascending order of
    // position, and moves y down. A cell runs to 1 mm before the next one and the last ends at 202
    // mm: columns at 7 and 70 are 62 and 132 mm wide. If the row would cross kFimCorpo, a new page
    // is opened first. With the header used in documento the body starts at 10 + 3 x 5 + 8 = 33,
    // which leaves room for 48 rows of 5 mm.
    void linha(const QList<std::pair<double, QString>>& colunas, bool negrito = false, double altura = 5) {
        if (!pagina || (!noRodape && y + altura > kFimCorpo)) nova();
        report::FontSpec f;
        f.sizePt = 8;
        f.bold = negrito;
        for (int i = 0; i < colunas.size(); ++i) {
            const double x = colunas[i].first;
            const double fim = i + 1 < colunas.size() ? colunas[i + 1].first : 203;
            pagina->add(report::Item::makeText(QRectF(x, y, fim - x - 1, altura), colunas[i].second, f));
        }
        y += altura;
    }
    void texto(const QString& t, bool negrito = false) { linha({{7, t}}, negrito); }
};

}  // namespace

// Lays out the whole order and returns the finished document; it throws if the order is not found.
// Anexo adds the price table columns, the justification, the negotiated prices and the payment
// forms, and leaves out the acceptance terms.
report::Document documento(double idOrdem, bool anexo) {
    const Dados d = le(idOrdem);
    if (d.cabecalho.rows.isEmpty()) throw std::runtime_error("Ordem de Compra não encontrada.");
    Folha f;
    const std::optional<QImage> logo = LogotipoEmpresa();
    // The cast to an integer keeps the number whole in text: QString::number on the double 1234567
    // would give "1.23457e+06".
    const QString titulo = "Ordem de Compra " + QString::number(qint64(idOrdem));
    // Page header: logo, company, address, phones, CNPJ / state registration and the title.
    f.cabecalho = [&](Folha& p) {
        // The logo is placed directly and does not move y. It covers 7 to 37 mm across and ends at
        // 22 mm down, which is why the company lines start at 40 and the title, at 25, can go back
        // to the left edge.
        if (logo) p.pagina->add(report::Item::makeImage(QRectF(7, 7, 30, 15), *logo, false));
        p.linha({{40, d.v("RAZAO_SOCIAL").toString()}, {165, "Ordem de Compra Nº"}}, true);
        p.linha({{40, d.v("ENDERECO_EMPRESA").toString() + " - " + d.v("CIDADE_EMPRESA").toString()},
                 {165, QString::number(qint64(idOrdem))}});
        p.linha({{40, "Fone/Fax: " + d.v("FONE_FAX").toString()},
                 {120, "CNPJ/IE: " + d.v("CNPJ_INSCRICAO").toString()}});
        p.linha({{7, titulo}}, true, 8);
    };
    const QString usuario = UsuarioBanco().trimmed();
    // User and time are read once, before the footer is defined, so all pages of a printout show
    // the same values.
    const QDateTime agora = DataHoraServidor();
    f.rodape = [&](Folha& p) {
        p.linha({{7, anexo ? "Ardeno SOFTWARE" : "ARDENO Software"},
                 {55, "Impresso em " + agora.toString("dd/MM/yyyy HH:mm")},
                 {100, "Usuário: " + usuario},
                 {140, "Emissão: " + emissaoPorExtenso(agora.date())},
                 {185, "Página " + QString::number(p.doc.pageCount())}});
    };
    // Opens the first page once both callbacks are in place. They capture locals of this function
    // by reference, so the sheet must not outlive it; just the document is returned.
    f.nova();
    f.linha({{7, "Emissão: " + data(d.v("DATA_EMISSAO"))},
             {70, "Compra: " + data(d.v("DATA_COMPRA"))},
             {120, "Embarque: " + data(d.v("DATA_EMBARQUE"))},
             {165, "Abate: " + data(d.v("DATA_ABATE"))}});
    f.texto("Assessor: " + d.v("NOME_ASSESSOR").toString());
    f.linha({{7, "Pecuarista: " + d.v("NOME_PECUARISTA").toString()},
             {120, "CNPJ/CPF: " + d.v("CPF_CNPJ").toString()}});
    f.linha({{7, "Propriedade: " + d.v("DESCRICAO_PROPRIEDADE").toString()},
             {120, "Insc. Produtor: " + d.v("INSCRICAO_PRODUTOR").toString()}});
    f.texto(d.v("ENDERECO").toString() + " - " + d.v("CEP").toString() + " - " +
            d.v("DESCRICAO_CIDADE").toString() + "/" + d.v("UF").toString());
    f.linha({{7, "Transportadora: " + d.v("RAZAO_TRANSPORTADORA").toString()},
             {120, "Frete: " + d.v("TIPO_FRETE").toString()},
             {170, "Km: " + d.v("KM_FRETE").toString()}});
    f.linha({{7, "Veículos: " + d.v("QUANTIDADE_CAMINHAO").toString()},
             {70, "Peso: " + d.v("TIPO_PESO").toString()}});
    f.texto("Observação: " + d.v("OBSERVACAO").toString());
    f.texto("Observação Recebimento: " + d.v("OBSERVACAO_RECEBIMENTO").toString());
    // These positions are repeated in the item rows and partly in the totals row below, so a
    // column moved here has to be moved there too. The titles are written once and are not
    // repeated when the items run on to another page.
    QList<std::pair<double, QString>> titulos = {{7, "Espécie"},          {45, "Quantidade"},
                                                 {70, "Peso Médio"},      {95, "Valor Pauta"},
                                                 {120, "Valor Unitário"}, {150, "Valor Item"}};
    // The extra columns also narrow "Valor Item": its cell ends at 171 mm instead of 202.
    if (anexo)
        titulos << std::pair{172.0, QString("Valor Tabela")} << std::pair{188.0, QString("Tolerância")};
    f.linha(titulos, true);
    double total = 0, cabecas = 0;
    for (const auto& r : d.itens.rows) {
        QList<std::pair<double, QString>> l = {{7, r.value(0).toString()},
                                               {45, kBr.toString(r.value(1).toDouble(), 'f', 0)},
                                               {70, kBr.toString(r.value(2).toDouble(), 'f', 4)},
                                               {95, dinheiro(r.value(3).toDouble())},
                                               {120, kBr.toString(r.value(4).toDouble(), 'f', 4)},
                                               {150, dinheiro(Arredonda(2, r.value(5).toDouble()))}};
        if (anexo)
            l << std::pair{172.0, dinheiro(r.value(6).toDouble())}
              << std::pair{188.0, dinheiro(r.value(7).toDouble())};
        f.linha(l);
        // Adds the item value as it came from the query. Arredonda is applied once to the final
        // sum, so the printed total need not equal the sum of the printed lines.
        total += r.value(5).toDouble();
        cabecas += r.value(1).toDouble();
    }
    f.linha({{7, "Totais"}, {45, kBr.toString(cabecas, 'f', 0)}, {150, dinheiro(Arredonda(2, total))}}, true);
    if (!d.adiantamentos.rows.isEmpty()) {
        f.texto("Adiantamentos", true);
        double totalAdi = 0;
        for (const auto& r : d.adiantamentos.rows) {
            f.linha({{7, data(r.value(0))},
                     {27, r.value(1).toString()},
                     {55, r.value(2).toString()},
                     {110, r.value(3).toString() + " " + r.value(4).toString()},
                     {150, r.value(5).toString()},
                     {165, r.value(6).toString()},
                     {185, dinheiro(r.value(7).toDouble())}});
            totalAdi += r.value(7).toDouble();
        }
        f.linha({{150, "Total Adiantamento"}, {185, dinheiro(totalAdi)}}, true);
    }
    if (anexo) {
        if (!d.v("JUSTIFICATIVA_ACIMA_TABELA").toString().trimmed().isEmpty()) {
            f.texto("Justificativa Negociação Acima da Tolerância da Tabela de Preços", true);
            f.texto(d.v("JUSTIFICATIVA_ACIMA_TABELA").toString());
        }
        if (!d.negociacao.rows.isEmpty()) {
            // The title is the same on all rows, since it derives from the order: 30 negotiated
            // days give "Preços Negociados com Prazo Mínimo de 30 dias", and zero or null days
            // just "Preços Negociados".
            f.texto(d.negociacao.rows[0].value(6).toString(), true);
            f.linha({{7, "Espécie"}, {25, "Descrição"}, {80, "Valor Tabela"}, {115, "Valor Negociado"},
                     {150, "Tolerância"}},
                    true);
            for (const auto& r : d.negociacao.rows)
                f.linha({{7, r.value(0).toString()},
                         {25, r.value(1).toString()},
                         {80, dinheiro(r.value(2).toDouble()) + " " + r.value(5).toString()},
                         {115, dinheiro(r.value(3).toDouble()) + " " + r.value(5).toString()},
                         {150, dinheiro(r.value(4).toDouble())}});
        }
        // Unlike the advances and the negotiated prices, this heading is printed even when there
        // are no rows.
        f.texto("Formas de Pagamento", true);
        f.linha({{7, "Código"},
                 {25, "Descrição"},
                 {80, "Espécie"},
                 {100, "Vencimento Prev."},
                 {135, "Valor Parcela"},
                 {170, "Percentual"}},
                true);
        for (const auto& r : d.formas.rows)
            f.linha({{7, r.value(0).toString()},
                     {25, r.value(1).toString()},
                     {80, r.value(2).toString()},
                     {100, data(r.value(3))},
                     {135, dinheiro(r.value(4).toDouble())},
                     {170, kBr.toString(r.value(5).toDouble(), 'f', 2) + " %"}});
    } else if (!d.v("TERMO_DE_ACEITE").toString().isEmpty()) {
        // Summary: the acceptance terms.
        f.texto(d.v("TERMO_DE_ACEITE").toString());
    }
    // Nova closes a page just when another follows, so the last page gets its footer here.
    f.fecha();
    return f.doc;
}

// Hands the preview a function that builds the report, with the id captured by value, so a build
// does not depend on which order the window shows by then. An id of 0 means there is nothing to
// show.
void visualiza(TF_OrdemCompra& janela) {
    const double id = janela.ordemAtual();
    if (id == 0) return;
    TF_Preview preview(&janela);
    preview.Execute([id] { return documento(id, false); });
}

// Replaces the order's workflow attachment with a fresh PDF, provided the parameters of the
// order's company have APROVACAO_ORDEM_COMPRA equal to 1; otherwise it returns without touching
// anything. The PDF is rendered and read into memory before the transaction starts, so a failure
// there leaves the old attachment in place.
void gerarAnexoParaAprovacao(TF_OrdemCompra& janela) {
    const double id = janela.ordemAtual();
    if (conexao()
            .scalar(
                "SELECT NVL(APROVACAO_ORDEM_COMPRA, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = "
                "(SELECT CODIGO_EMPRESA FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID)",
                {{"ID", id}})
            .toInt() != 1)
        return;
    const QString nome = "OC_MATERIA_PRIMA" + QString::number(qint64(id));
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária do anexo.");
    const QString arquivo = pasta.filePath(nome);
    report::renderPdf(documento(id, true), arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler o anexo " + nome).toStdString());
    const QByteArray pdf = f.readAll();
    // The old attachment goes only when the new one is in.
    db::Database* base = db::defaultDatabase();
    // If the caller already has a transaction open, the two statements join it and commit or
    // rollback stays with the caller; otherwise this function opens and ends its own.
    const bool propria = !base->inTransaction();
    if (propria) base->startTransaction();
    try {
        // The table number 8 and the key must match those of the INSERT below, or earlier
        // attachments would remain beside the new one.
        conexao().execute("DELETE FROM KORVA_GER.WORKFLOW_ANEXO WHERE ID_TABELA_BASE = 8 AND CHAVE = :ID",
                          {{"ID", id}});
        conexao().execute(
            "INSERT INTO KORVA_GER.WORKFLOW_ANEXO (ID_WORKFLOW_ANEXO, ID_TABELA_BASE, CHAVE, DATA_CRIACAO, "
            "USUARIO_CRIACAO, NOME_ANEXO, ANEXO) VALUES (KORVA_GER.SQ_WORKFLOW_ANEXO.NEXTVAL, 8, :ID, "
            "SYSDATE, "
            "USER, :NOME, :ANEXO)",
            {{"ID", id}, {"NOME", nome}, {"ANEXO", pdf}});
        if (propria) base->commit();
    } catch (...) {
        // Undoes just a transaction started here. The exception goes on in either case, so that a
        // caller with its own transaction learns of the failure.
        if (propria && base->inTransaction()) base->rollback();
        throw;
    }
}

// Stores the version without approval details in the order row itself. An unknown order makes
// documento throw before the UPDATE, and the temporary folder is removed when the function ends.
// It opens no transaction of its own.
void gravaPDFOrdemCompra(TF_OrdemCompra&, double idOrdem) {
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária do PDF.");
    const QString arquivo = pasta.filePath("OrdemCompraGado_" + QString::number(qint64(idOrdem)) + ".pdf");
    report::renderPdf(documento(idOrdem, false), arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Não foi possível ler o PDF da ordem de compra.");
    conexao().execute(
        "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PDF_ACEITE_NEGOCIACAO_M_FUTURO = :PDF WHERE "
        "ID_ORDEM_COMPRA_GADO = :ID",
        {{"PDF", f.readAll()}, {"ID", idOrdem}});
}

// Mails the order to the producer after confirmation. The order of steps matters: sender, password
// and recipient are settled first, then the PDF is rendered and sent, and the password choice is
// saved last.
void enviar(TF_OrdemCompra& janela) {
    const double id = janela.ordemAtual();
    if (id == 0) return;
    const QString numero = QString::number(qint64(id));
    if (ui::ask("Deseja enviar a Ordem de Compra " + numero + " por e-mail ao Fornecedor?",
                ui::Buttons::YesNo, ui::mrNone, "Atenção", ui::MessageKind::Warning) == ui::mrNo)
        return;
    // Needed here for the company code and the producer's address; documento runs le again for the
    // report itself.
    const Dados d = le(id);
    // The mail settings stay out of the report's data: the remembered password never reaches a report.
    const db::ResultSet cfg = conexao().select(
        "SELECT SMTP, PORTA, E_MAIL_COMPRADOR, UTILIZA_AUTENTICACAO_SERVIDOR, GRAVAR_SENHA_AUTENTICACAO, "
        "SENHA_AUTENTICACAO, POSSUI_CONEXAO_SEGURA_SSL "
        "FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
        {{"E", d.v("CODIGO_EMPRESA")}});
    // Reads a mail setting by its position in the SELECT above. Without a company row all settings
    // are null, so the sender address comes out empty and the check below stops the sending.
    auto mail = [&](int i) { return cfg.rows.isEmpty() ? QVariant() : cfg.rows[0].value(i); };
    const QString assunto = "Referente à Ordem de Compra " + numero;
    const QString corpo =
        "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a Ordem de "
        "Compra " +
        numero;
    const QString comprador = mail(2).toString().trimmed();
    if (comprador.isEmpty()) {
        ui::showMessage("É necessário configurar o mail do comprador.", ui::MessageKind::Error);
        // The code that follows relies on silentAbort not returning, here and in the later checks.
        ui::silentAbort();
    }
    bool lembrar = mail(4).toInt() == 1;
    // An empty or undecipherable stored value gives an empty password, which leaves the field
    // blank for the user to type it.
    QString senha = Decrypt(mail(5).toString());
    const bool autentica = mail(3).toInt() == 1;
    if (autentica) {
        TF_AutenticaSenha dlg(&janela);
        dlg.edtEmail->setText(comprador);
        dlg.cbGravaSenha->setChecked(lembrar);
        if (lembrar) dlg.edtSenha->setText(senha);
        dlg.showModal();
        if (!dlg.Autenticou) ui::silentAbort();
        // What the user left in the dialog replaces the stored values, both for this sending and
        // for the final UPDATE.
        lembrar = dlg.cbGravaSenha->isChecked();
        senha = dlg.edtSenha->text();
    } else {
        // With no authentication there is nothing to remember, so the final UPDATE clears the flag
        // and any stored password.
        lembrar = false;
    }
    const QString destino = d.v("E_MAIL_PECUARISTA").toString().trimmed();
    if (destino.isEmpty()) {
        ui::showMessage(
            "É necessário configurar o mail do fornecedor " + d.v("RAZAO_SOCIAL").toString() + ".",
            ui::MessageKind::Error);
        ui::silentAbort();
    }
    // Failures in rendering, reading the file or sending all end in the same messages and the
    // abort below, so the UPDATE after this block is not reached.
    try {
        QTemporaryDir pasta;
        if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária do PDF.");
        const QString arquivo = pasta.filePath("ORDEM_COMPRA.PDF");
        report::renderPdf(documento(id, false), arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Não foi possível ler ORDEM_COMPRA.PDF");
        net::SmtpSettings s;
        s.host = mail(0).toString();
        // A port that is null, not numeric, zero or negative becomes 587.
        s.port = mail(1).toInt() > 0 ? mail(1).toInt() : 587;
        // The connection is encrypted (STARTTLS, or TLS from the start on the "smtps" port) unless the
        // company says its mail server has no secure connection.
        const bool semTls = !mail(6).isNull() && mail(6).toInt() == 0;
        // The no-TLS setting is tested first and wins even on port 465. A null setting counts as
        // encrypted: with no port either, the result is 587 with STARTTLS.
        s.security = semTls         ? net::SmtpSettings::Security::Plain
                     : s.port == 465 ? net::SmtpSettings::Security::ImplicitTls
                                     : net::SmtpSettings::Security::StartTls;
        if (autentica) {
            s.user = comprador;
            s.password = senha;
        }
        s.caBundlePath = korva::setting("net/caBundle", QString()).toString();
        net::MailMessage m;
        m.from = comprador;
        m.to << destino;
        m.subject = assunto;
        m.body = corpo;
        m.attachments << net::MailAttachment{"ORDEM_COMPRA.PDF", f.readAll(), "application/pdf"};
        net::SmtpClient(s).send(m);
    } catch (const std::exception&) {
        ui::showMessage("Problemas no envio do e-mail...", ui::MessageKind::Error);
        ui::showMessage("Problemas no envio do e-mail do fornecedor ...", ui::MessageKind::Error);
        ui::silentAbort();
    }
    // Reached after send has returned without an exception, so a password used in a failed sending
    // is not stored. The row belongs to the company, so the choice holds for whoever next sends
    // one of its orders.
    conexao().execute(
        "UPDATE KORVA_FIS.EMPRESA SET GRAVAR_SENHA_AUTENTICACAO = :G, SENHA_AUTENTICACAO = :S WHERE "
        "CODIGO_EMPRESA = :E",
        {{"G", lembrar ? 1 : 0}, {"S", lembrar ? Encrypt(senha) : QString()}, {"E", d.v("CODIGO_EMPRESA")}});
}

namespace {
QByteArray chave() {
    const QString texto =
        korva::setting("ordemCompra/chaveSenhaEmail", QString("korva-ordem-compra")).toString();
    // SHA-256 yields 32 bytes, the key length AES-256 needs, whatever the length of the setting.
    // Changing the setting makes passwords stored earlier undecipherable, and Decrypt then returns
    // an empty string for them.
    return QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256);
}
}  // namespace

// Encrypts with AES-256-GCM and returns Base64 of IV (12 bytes), tag (16) and ciphertext, in the
// order Decrypt cuts them apart. An 8-byte password makes 36 bytes, or 48 characters, so the
// database column must hold more than the password's own length. An empty password stays empty.
QString Encrypt(const QString& senha) {
    if (senha.isEmpty()) return {};
    const QByteArray k = chave(), claro = senha.toUtf8();
    // GCM needs a different IV for each message under the same key, so the IV travels with the
    // result. Equal passwords therefore do not give equal texts, and stored values cannot be
    // compared directly.
    unsigned char iv[12];
    RAND_bytes(iv, sizeof iv);
    QByteArray saida(claro.size() + 16, '\0');
    unsigned char tag[16];
    int n = 0, n2 = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()),
                       iv);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(saida.data()), &n,
                      reinterpret_cast<const unsigned char*>(claro.constData()), int(claro.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(saida.data()) + n, &n2);
    // The tag exists once EncryptFinal has run, and has to be fetched before the context is freed.
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag);
    EVP_CIPHER_CTX_free(ctx);
    // GCM adds no padding, so the ciphertext is as long as the UTF-8 input; this drops the 16
    // spare bytes of the buffer.
    saida.resize(n + n2);
    return QString::fromLatin1(
        (QByteArray(reinterpret_cast<char*>(iv), 12) + QByteArray(reinterpret_cast<char*>(tag), 16) + saida)
            .toBase64());
}

// Reverses Encrypt. Text too short, altered or made with another key gives an empty string, which
// callers cannot tell from an empty password.
QString Decrypt(const QString& cifrada) {
    const QByteArray bruto = QByteArray::fromBase64(cifrada.toLatin1());
    // 28 is the 12-byte IV plus the 16-byte tag, and anything shorter cannot be split into its
    // parts.
    if (bruto.size() < 28) return {};
    const QByteArray k = chave(), iv = bruto.left(12), tag = bruto.mid(12, 16), dados = bruto.mid(28);
    QByteArray saida(dados.size() + 16, '\0');
    int n = 0, n2 = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(k.constData()),
                       reinterpret_cast<const unsigned char*>(iv.constData()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(saida.data()), &n,
                      reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size()));
    // The expected tag must be set before DecryptFinal, which compares against it. The cast is
    // there because the control call takes a non-const pointer; it just reads the tag here.
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, const_cast<char*>(tag.constData()));
    const int ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(saida.data()) + n, &n2);
    EVP_CIPHER_CTX_free(ctx);
    // DecryptUpdate has already written text to saida before the tag was checked, so the buffer
    // may be used just when the final step returned 1.
    if (ok != 1) return {};
    saida.resize(n + n2);
    return QString::fromUtf8(saida);
}

}  // namespace OrdemCompraRelatorio
