#include "finance/modalities/rel_divergencia_homologacao.h"

#include <QDateTime>

#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/report/text_metrics.h"

report::Document TF_Rel_DivergenciaHomologacao::Documento() {
    db::Query q;
    q.setSql(QStringLiteral(
        "SELECT D.SEQUENCIAL_CONTA_CORRENTE, D.SEQUENCIAL_TITULO_RECEBER,\n"
        "       D.ID_ESPECIE_COBRANCA || ' - ' || E.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,\n"
        "       '(' || LPAD(TR.CODIGO_EMPRESA, 2, '0') || ')' || EM.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       TR.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO, A.CODIGO_AGENCIA || ' - ' || A.NOME "
        "AGENCIA_DESCRICAO,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO || ' - ' || CC.NOME CONTA_DESCRICAO,\n"
        "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO\n"
        "  FROM korva_fin.divergencia_homologacao_boleto D\n"
        "  JOIN korva_fin.conta_corrente CC ON CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN korva_fin.titulo_receber TR ON TR.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN korva_fis.empresa EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  JOIN korva_fin.especie_cobranca E ON E.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA\n"
        "  JOIN korva_fin.agencia A ON A.ID_AGENCIA = CC.ID_AGENCIA\n"
        "  JOIN korva_fin.banco B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " WHERE (:CONTA IS NULL OR D.SEQUENCIAL_CONTA_CORRENTE = :CONTA)\n"
        "   AND (:ESPECIE IS NULL OR D.ID_ESPECIE_COBRANCA = :ESPECIE)\n"
        " ORDER BY D.CAMPO_ALTERADO"));
    q.paramByName("CONTA").setValue(conta_ ? QVariant(*conta_) : QVariant());
    q.paramByName("ESPECIE").setValue(especie_ ? QVariant(*especie_) : QVariant());
    q.open();
    if (!logoLido_) {
        logoLido_ = true;
        try {
            logo_ = LogotipoEmpresa();
        } catch (const std::exception&) {
            logo_.reset();
        }
    }
    const QString usuario = UsuarioBanco();
    const QString emissao = db::serverNow().toString("dd/MM/yyyy h:mm");

    report::Document doc;
    doc.title = QStringLiteral("Divergências Homologação Boleto");
    report::PageSetup setup;
    setup.paper = report::PaperSize::letter();
    report::FontSpec normal;
    normal.sizePt = 8;
    report::FontSpec negrito = normal;
    negrito.bold = true;
    report::FontSpec titulo = normal;
    titulo.sizePt = 11;
    titulo.bold = true;
    const double esquerda = setup.margins.left, direita = setup.pageWidthMm() - setup.margins.right;
    const double rodape = setup.pageHeightMm() - setup.margins.bottom - 10;
    const double colunas[] = {esquerda, esquerda + 60, esquerda + 132};
    const double larguras[] = {58, 70, direita - esquerda - 132};
    report::Page* p = nullptr;
    double y = 0;
    int pagina = 0;
    const auto texto = [&](const QRectF& r, const QString& t, const report::FontSpec& f,
                           const QString& nome = {}, report::Align a = report::Align::Left) {
        report::Item i = report::Item::makeText(r, t, f, a);
        i.name = nome;
        p->add(i);
    };
    const auto novaPagina = [&]() {
        p = &doc.addPage(setup);
        ++pagina;
        double topo = setup.margins.top;
        if (logo_ && !logo_->isNull())
            p->add(report::Item::makeImage(QRectF(esquerda, topo, 40, 16), *logo_, false));
        texto(QRectF(esquerda + 45, topo, direita - esquerda - 45, 7),
              QStringLiteral("Divergências Homologação Boleto"), titulo, "Titulo", report::Align::Right);
        y = topo + 18;
        const QStringList rotulos = {"Empresa:", "Banco:", QString::fromUtf8("Agência:"),
                                     "Conta Corrente:", QString::fromUtf8("Espécie Cobrança:")};
        const QStringList campos = {"RAZAO_SOCIAL", "BANCO_DESCRICAO", "AGENCIA_DESCRICAO", "CONTA_DESCRICAO",
                                    "ESPECIE_COBRANCA_DESCRICAO"};
        for (int i = 0; i < rotulos.size(); ++i) {
            texto(QRectF(esquerda, y, 30, 4), rotulos[i], negrito);
            texto(QRectF(esquerda + 31, y, direita - esquerda - 31, 4),
                  q.eof() ? QString() : q.fieldByName(campos[i]).asString(), normal, campos[i]);
            y += 4.5;
        }
        y += 2;
        const QStringList cabecalhos = {"Campo Alterado", "Valor Antigo", "Valor Novo"};
        for (int i = 0; i < 3; ++i) texto(QRectF(colunas[i], y, larguras[i], 4), cabecalhos[i], negrito);
        y += 5;
        p->add(report::Item::makeLine(QPointF(esquerda, y - 0.5), QPointF(direita, y - 0.5)));
        // Footer.
        p->add(report::Item::makeLine(QPointF(esquerda, rodape), QPointF(direita, rodape)));
        texto(QRectF(esquerda, rodape + 1, 70, 4), QStringLiteral("Korva ERP - Contas a Receber"), normal);
        texto(QRectF(esquerda + 72, rodape + 1, 50, 4), QStringLiteral("Usuário: ") + usuario, normal,
              "Usuario");
        texto(QRectF(esquerda + 124, rodape + 1, 40, 4), QStringLiteral("Emissão: ") + emissao, normal,
              "Emissao");
        texto(QRectF(direita - 30, rodape + 1, 30, 4), QStringLiteral("Página ") + QString::number(pagina),
              normal, "Pagina", report::Align::Right);
    };
    q.first();
    novaPagina();
    for (; !q.eof(); q.next()) {
        const QString valores[] = {q.fieldByName("CAMPO_ALTERADO").asString(),
                                   q.fieldByName("VALOR_ANTIGO").asString(),
                                   q.fieldByName("VALOR_NOVO").asString()};
        // The line grows with the longest of its values, each wrapped inside its column.
        int linhas = 1;
        for (int i = 0; i < 3; ++i)
            linhas = std::max(linhas, int(report::wrapText(valores[i], normal, larguras[i]).size()));
        const double altura = linhas * report::lineHeightMm(normal) + 0.5;
        if (y + altura > rodape - 1) novaPagina();
        for (int i = 0; i < 3; ++i) {
            report::Item t =
                report::Item::makeText(QRectF(colunas[i], y, larguras[i], altura), valores[i], normal);
            t.wordWrap = true;
            t.name = i == 0   ? QStringLiteral("CAMPO_ALTERADO")
                     : i == 1 ? QStringLiteral("VALOR_ANTIGO")
                              : QStringLiteral("VALOR_NOVO");
            p->add(t);
        }
        y += altura;
    }
    return doc;
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() { VisualizaRelatorio(Documento()); }
