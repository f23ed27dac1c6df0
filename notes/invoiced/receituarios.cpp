#include "notes/invoiced/receituarios.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/invoiced/nota_faturada_sql.h"
#include "framework/rotinas.h"
#include "notes/invoiced/nota_faturada.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

QString SqlReceituarios() {
    const QString convertida = notas_faturadas_sql::quantidadeConvertida("I", "P");
    return QString(
               "SELECT ER.NUMERO_RECEITA, ER.NUMERO_ART, C.RAZAO_SOCIAL NOME_CLIENTE,\n"
               "       'Nota Fiscal Nr. ' || NS.NOTA_SAIDA TEXTO_NOTA, NS.NOTA_SAIDA,\n"
               "       PA.DESCRICAO || ' / ' || PA.ENDERECO || ' - ' || PA.CIDADE PROPRIEDADE, CU.DESCRICAO CULTURA,\n"
               "       PC.DIAGNOSTICO, PC.NOME_COMERCIAL,\n"
               "       ROUND((%1) / NULLIF(PC.DOSE, 0), 6) AREA, PC.UNIDADE_AREA, PC.DESCRICAO_UNIDADE_AREA,\n"
               "       TO_CHAR(PC.DOSE, 'FM9990.000') || ' ' || PC.UNIDADE_DOSE || '/' || PC.UNIDADE_AREA DOSAGEM,\n"
               "       PC.NUMERO_APLICACOES, PC.FORMULACAO, PC.MODALIDADE_APLICACAO,\n"
               "       P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO PRODUTO, %1 TOTAL_COMPRAR, P.UNIDADE_MEDIDA UNIDADE_COMPRAR,\n"
               "       PC.CONCENTRACAO, PC.EPOCA_APLICACAO, PC.INTERVALO_SEGURANCA, PC.MANEJO, PC.RECOMENDACAO,\n"
               "       A.NOME NOME_AGRONOMO, A.ENDERECO || ' ' || A.BAIRRO || ' - ' || A.CIDADE || '/' || A.UF ENDERECO_AGRONOMO,\n"
               "       A.CPF, A.CREA, A.VISTO, ER.DATA_EMISSAO, NS.SEQUENCIAL_NOTA_SAIDA, ER.ID_EMISSAO_RECEITUARIO\n"
               "  FROM KORVA_AGR.EMISSAO_RECEITUARIO ER\n"
               "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ER.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = ER.ID_ITEM_SAIDA_PRODUTO\n"
               "  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  LEFT JOIN KORVA_AGR.PROPRIEDADE_AGRICOLA PA ON PA.ID_PROPRIEDADE_AGRICOLA = NS.ID_PROPRIEDADE_AGRICOLA\n"
               "  LEFT JOIN KORVA_AGR.CULTURA CU ON CU.ID_CULTURA = ER.ID_CULTURA\n"
               "  LEFT JOIN KORVA_AGR.PRODUTO_CULTURA PC ON PC.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "       AND PC.ID_CULTURA = ER.ID_CULTURA\n"
               "  LEFT JOIN KORVA_AGR.AGRONOMO A ON A.ID_AGRONOMO = ER.ID_AGRONOMO")
        .arg(convertida);
}

TF_Receituarios::TF_Receituarios(TF_Nota_Faturada* browser) : TF_Single_Form(browser, "F_Receituarios"), browser_(browser) {
    setCaption("Receituarios");
    Q_ReceituarioB = new db::Query();
    Q_ReceituarioB->setSql("SELECT E.* FROM (" + SqlReceituarios() +
                           ") E\n WHERE E.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                           " ORDER BY E.NOTA_SAIDA, E.NUMERO_RECEITA");
    Q_ReceituarioB->afterOpen = [this](db::Query&) {
        if (DBGrid1) DBGrid1->clearSelectedRows();
    };
    ds_ = new db::DataSource(Q_ReceituarioB);
    auto* barra = new QHBoxLayout();
    corpo->addLayout(barra);
    B_SelecionarTodos = new ui::SpeedButton(this, "B_SelecionarTodos", "&Selecionar Todos");
    B_Imprimir = new ui::SpeedButton(this, "B_Imprimir", "&Imprimir");
    barra->addWidget(B_SelecionarTodos);
    barra->addWidget(B_Imprimir);
    barra->addStretch();
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(ds_);
    DBGrid1->addColumn("NUMERO_RECEITA", "Receita", 60);
    DBGrid1->addColumn("NOTA_SAIDA", "Nota", 60);
    DBGrid1->addColumn("PRODUTO", "Produto", 160);
    DBGrid1->addColumn("NOME_CLIENTE", "Cliente", 160);
    DBGrid1->addColumn("PROPRIEDADE", "Propriedade", 160);
    DBGrid1->addColumn("CULTURA", "Cultura", 80);
    DBGrid1->addColumn("DIAGNOSTICO", "Diagnóstico", 120);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    corpo->addWidget(DBGrid1, 1);
    B_SelecionarTodos->onClick = [this](QObject*) { DBGrid1->selectAll(); };
    B_Imprimir->onClick = [this](QObject*) { B_ImprimirClick(); };
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    SelecionarTodos1 = PopupMenu1->addItem("SelecionarTodos1", "Selecionar Todos", ui::textToShortCut("Ctrl+A"));
    Imprimir1 = PopupMenu1->addItem("Imprimir1", "Imprimir", ui::textToShortCut("Ctrl+P"));
    // The menu's "Selecionar Todos" (Ctrl+A) selects every prescription, as the button does.
    SelecionarTodos1->onClick = [this](QObject*) { DBGrid1->selectAll(); };
    Imprimir1->onClick = [this](QObject*) { B_ImprimirClick(); };
    ui::setPopupMenu(DBGrid1, PopupMenu1);
    // Wide enough for the grid's seven columns side by side.
    resize(880, 420);
    finishCreate();
}

TF_Receituarios::~TF_Receituarios() {
    runDestroy();
    delete DBGrid1;
    delete ds_;
    delete Q_ReceituarioB;
}

void TF_Receituarios::B_ImprimirClick() {
    LimpaClausulaIn(0);
    if (DBGrid1->selectedRows().isEmpty() || !DBGrid1->isRowSelected(Q_ReceituarioB->recNo() - 1)) {
        ui::showMessage("ATENÇÃO: É necessário selecionar o(s) receituario(s) !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        throw ui::Abort();
    }
    const db::Bookmark volta = Q_ReceituarioB->bookmark();
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        Q_ReceituarioB->gotoBookmark(b);
        InsereClausulaIn(0, Q_ReceituarioB->fieldByName("ID_EMISSAO_RECEITUARIO").asFloat());
    }
    Q_ReceituarioB->gotoBookmark(volta);
    browser_->Imprime_Receituario();
}

// --- The browser's side ----------------------------------------------------------------------------

void TF_Nota_Faturada::B_ReceituarioClick() {
    db::Query& q = *Q_Nota_Fiscal;
    receituarios()->Q_ReceituarioB->close();
    LimpaClausulaIn(1);
    if (DBGrid1->selectedRows().isEmpty() || !DBGrid1->isRowSelected(q.recNo() - 1)) {
        ui::showMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        return;
    }
    db::Connection& c = q.database()->connection();
    const db::ResultSet semCultura = c.select(
        "SELECT DISTINCT P.CODIGO_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P, KORVA_VEN.ITEM_PEDIDO IP\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "   AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND IP.ID_CULTURA IS NULL\n"
        "   AND EXISTS (SELECT 1 FROM KORVA_VEN.PRODUTO U WHERE U.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "               AND NVL(U.QUANTIDADE_EMBALAGEM, 1) = 1 AND U.UNIDADE_MEDIDA = P.UNIDADE_MEDIDA)\n"
        " ORDER BY P.CODIGO_PRODUTO",
        {{"N", q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    if (!semCultura.rows.isEmpty()) {
        QStringList codigos;
        for (const auto& r : semCultura.rows) codigos << r[0].toString();
        ui::showMessage("As receitas para os produtos " + codigos.join(",") +
                            " não foram geradas porque não possuem culturas no cadastro de pedidos !",
                        ui::MessageKind::Information);
    }
    const db::Bookmark volta = q.bookmark();
    q.disableControls();
    QVariant agronomo;
    try {
        for (db::Bookmark b : DBGrid1->selectedRows()) {
            q.gotoBookmark(b);
            const QVariant nota = q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
            const QString texto = q.fieldByName("DESCRICAO_SITUACAO").asString();
            const bool valida = texto != "Cancelada" && texto != "Denegada";
            const int emitidas =
                c.scalar("SELECT COUNT(*) FROM KORVA_AGR.EMISSAO_RECEITUARIO E, KORVA_VEN.ITEM_SAIDA_PRODUTO I "
                         "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND E.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO",
                         {{"N", nota}})
                    .toInt();
            if (emitidas != 0) {
                if (valida) InsereClausulaIn(1, nota.toDouble());
                continue;
            }
            if (agronomo.isNull() || !agronomo.isValid()) {
                const QVariant v = notas_faturadas_sql::pesquisa(this,
                    "SELECT DISTINCT A.NOME \"Nome\", A.ID_AGRONOMO \"Código\", A.CPF \"CPF\" FROM KORVA_AGR.AGRONOMO A, "
                    "KORVA_AGR.AGRONOMO_ART R WHERE R.ID_AGRONOMO = A.ID_AGRONOMO AND R.ENCERRADO = 0 AND A.NOME LIKE "
                    ":wordsearch",
                    2);
                if (v.isValid() && !v.isNull() && !v.toString().isEmpty()) agronomo = v;
            }
            if (agronomo.isNull() || !agronomo.isValid() || !valida) continue;
            InsereClausulaIn(1, nota.toDouble());
            db::Query bloco;
            bloco.setSql("BEGIN\n  korva_agr.pkg_emissao_receituario.imprime_receituario(id_agronomo => :id_agronomo,\n"
                         "    sequencial_nota_saida => :sequencial_nota_saida);\nEND;");
            bloco.paramByName("id_agronomo").setValue(agronomo);
            bloco.paramByName("sequencial_nota_saida").setValue(nota);
            bloco.execSQL();
        }
    } catch (...) {
        q.gotoBookmark(volta);
        q.enableControls();
        throw;
    }
    q.gotoBookmark(volta);
    q.enableControls();
    receituarios()->Q_ReceituarioB->open();
    receituarios()->showModal();
}

namespace {
// A text of up to 125 characters per printed line; a longer line takes a second (the rest is not
// printed).
int imprimeTexto(report::TextPrinter& p, int linha, const QString& texto, int maximo) {
    const QStringList linhas = texto.split(QRegularExpression("\r\n|\n|\r"));
    for (int i = 0; i < linhas.size() && i < maximo; ++i) {
        const QString l = RemoveAcentos(linhas[i]);
        p.ImpF(linha++, 5, l.left(125), report::Style::comp17);
        if (l.size() > 125) p.ImpF(linha++, 5, l.mid(125, 125), report::Style::comp17);
    }
    return linha;
}
}  // namespace

void TF_Nota_Faturada::Imprime_Receituario() {
    db::Query& q = *Q_Receituario;
    q.close();
    q.open();
    report::TextPrinter& p = *RDReceituario;
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 166;
    p.FonteTamanhoPadrao = report::Cpp::S12cpp;
    p.Abrir();
    if (!p.Setup()) {
        p.Fechar();
        q.close();
        return;
    }
    auto f = [&q](const char* c) { return q.fieldByName(c).asString(); };
    for (q.first(); !q.eof();) {
        p.Imp(5, 49, AlinhaDireita(db::formatFloat("0", q.fieldByName("NUMERO_RECEITA").asFloat()), 8));
        p.Imp(5, 70, AlinhaDireita(db::formatFloat("0", q.fieldByName("NUMERO_ART").asFloat()), 12));
        p.Imp(8, 5, f("NOME_CLIENTE"));
        p.Imp(10, 60, f("TEXTO_NOTA"));
        p.Imp(11, 5, f("PROPRIEDADE"));
        p.Imp(14, 5, f("CULTURA"));
        p.Imp(14, 30, f("DIAGNOSTICO"));
        p.ImpF(18, 5, f("NOME_COMERCIAL"), report::Style::comp17);
        p.ImpF(18, 30, AlinhaDireita(db::formatFloat(",0.00####", q.fieldByName("AREA").asFloat()), 12), report::Style::comp17);
        p.ImpF(18, 40, f("DESCRICAO_UNIDADE_AREA"), report::Style::comp17);
        p.Imp(18, 50, f("DOSAGEM"));
        p.Imp(18, 78, AlinhaDireita(f("NUMERO_APLICACOES"), 3));
        p.ImpF(21, 5, f("FORMULACAO"), report::Style::comp17);
        p.Imp(21, 30, f("MODALIDADE_APLICACAO"));
        p.Imp(21, 71, db::formatFloat(",0.0000", q.fieldByName("TOTAL_COMPRAR").asFloat()));
        p.Imp(21, 90, f("UNIDADE_COMPRAR"));
        p.ImpF(24, 5, f("CONCENTRACAO"), report::Style::comp17);
        p.Imp(24, 30, f("EPOCA_APLICACAO"));
        p.Imp(24, 71, f("INTERVALO_SEGURANCA"));
        imprimeTexto(p, 26, f("MANEJO"), 11);
        imprimeTexto(p, 37, f("RECOMENDACAO"), 13);
        p.Imp(52, 26, f("NOME_AGRONOMO"));
        p.Imp(54, 12, f("ENDERECO_AGRONOMO"));
        p.Imp(56, 7, q.fieldByName("DATA_EMISSAO").asDateTime().date().toString("dd/MM/yyyy"));
        p.Imp(56, 32, f("CPF"));
        p.Imp(56, 60, f("CREA"));
        p.Imp(56, 82, f("VISTO"));
        q.next();
        if (!q.eof()) p.Novapagina();
    }
    q.close();
    p.Fechar();
}
