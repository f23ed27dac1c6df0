// Printing from the invoiced-note browser: notes (numbered forms, the order's value against its titles,
// NF-e records, the configured routine, the document report of notes without fiscal validity),
// duplicates, bank slips and the delivery order.
#include <QPainter>

#include "edoc/records/nfe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "notes/invoiced/faturamento.h"
#include "notes/invoiced/nota_faturada.h"
#include "notes/invoiced/nota_faturada_detalhe_impressao.h"
#include "notes/invoiced/nota_faturada_dialogos.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {

double romaneio() {
    return F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asFloat() : 0;
}
double empresaCarga() {
    return F_Faturamento ? F_Faturamento->Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat() : 0;
}

// Shows the report in the viewer; whether the user printed it there.
bool mostra(const report::Document& doc, const QString& titulo) {
    if (TF_Nota_Faturada::visualizador()) {
        TF_Nota_Faturada::visualizador()(doc, titulo);
        return false;
    }
    TF_Preview preview(nullptr);
    bool impresso = false;
    preview.ppViewer1->onPrinted = [&impresso](ReportViewer&) { impresso = true; };
    preview.Execute(doc);
    return impresso;
}

}  // namespace

std::function<void(TNronf&, int, const QString&, double, int)>& TF_Nota_Faturada::geradorNFe() {
    static std::function<void(TNronf&, int, const QString&, double, int)> g;
    return g;
}

void TF_Nota_Faturada::B_NotaClick() {
    db::Query& q = *Q_Nota_Fiscal;
    // 1.
    if (DBGrid1->selectedRows().isEmpty() || !DBGrid1->isRowSelected(q.recNo() - 1)) {
        ui::showMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        return;
    }
    // 2.
    TNronf lista{};
    int quantidade = 0;
    bool relatorioDoc = false;
    clausula_in.clear();
    LimpaClausulaIn(0);
    const db::Bookmark volta = q.bookmark();
    q.disableControls();
    bool interrompida = false;
    // 3.
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        q.gotoBookmark(b);
        const QString texto = q.fieldByName("DESCRICAO_SITUACAO").asString();
        if (texto == "Cancelada" || texto == "Denegada") continue;
        const QVariant nota = q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        const bool planta = empresaFrigorifico();
        // A plant company's notes go into key 0, the others into `clausula_in`, as the print routines read
        // them; the document report lists (and marks printed) the notes of key 0.
        if (planta) InsereClausulaIn(0, nota.toDouble());
        if (!planta) {
            if (!clausula_in.isEmpty()) clausula_in += ",";
            clausula_in += QString::number(qint64(nota.toDouble()));
        }
        const int semValidade = int(q.fieldByName("GERA_DOC_SEM_VALIDADE_FISCAL").asInteger());
        if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && semValidade == 0)) && quantidade < 200)
            lista[quantidade++] = int(nota.toDouble());
        if (utiliza_nfe == 1 && tipo_ambiente == 1 && semValidade == 1) relatorioDoc = true;
        // 3.4 The order's value against its titles.
        if (planta && q.fieldByName("CODIGO_PAIS").asString() == "55" &&
            q.fieldByName("OPERACAO_PEDIDO").asString() != "B" && q.fieldByName("EXISTE_TITULO").asInteger() != 0) {
            Q_ConferePedido->close();
            Q_ConferePedido->paramByName("sequencial_pedido").setValue(q.fieldByName("SEQUENCIAL_PEDIDO").value());
            Q_ConferePedido->open();
            Q_ConfereTitulo->close();
            Q_ConfereTitulo->paramByName("sequencial_pedido").setValue(q.fieldByName("SEQUENCIAL_PEDIDO").value());
            Q_ConfereTitulo->open();
            const double valorNota = Q_ConferePedido->fieldByName("VALOR_1").asFloat();
            const double valorTitulos = Q_ConfereTitulo->fieldByName("VALOR_1").asFloat();
            if (db::formatFloat("0.00", valorTitulos) != db::formatFloat("0.00", valorNota)) {
                TF_Faturamento_Mensagem mensagem(this);
                const bool trava = Q_Parametros->fieldByName("TRAVAR_FAT_VALOR_DIVERGENTE").asInteger() == 1;
                mensagem.Label1->setCaption("O Valor do Pedido " + Q_ConferePedido->fieldByName("SEQUENCIAL_PEDIDO").asString() +
                                            " (R$ " + db::formatFloat("###,###,##0.00", valorNota) + ") não confere ");
                mensagem.Label2->setCaption("com o valor do Título (R$ " + db::formatFloat("###,###,##0.00", valorTitulos) +
                                            (trava ? ")!" : ")! Deseja continuar?"));
                if (trava) {
                    mensagem.B_Sim->setVisible(false);
                    mensagem.B_Nao->setCaption("&Sair");
                    mensagem.B_Nao->move(240, mensagem.B_Nao->y());
                } else {
                    ui::setFontColor(mensagem.B_Nao, Qt::red);
                    mensagem.B_Nao->move(320, mensagem.B_Nao->y());
                }
                mensagem.showModal();
                if (!mensagem.confirma) {
                    interrompida = true;
                    break;
                }
            }
        }
    }
    q.gotoBookmark(volta);
    q.enableControls();
    if (interrompida) return;
    // 4-5.
    TF_Numero_Nota numero(this);
    bool confirmado = controla_formulario == 0;
    if (controla_formulario > 0) {
        const bool sequenciaPropria = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
        db::Connection& c = q.database()->connection();
        if (sequenciaPropria) {
            v_numero_aux = empresaFrigorifico()
                               ? c.scalar("SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SERIE = :S "
                                          "AND ESPECIE = :E AND CODIGO_EMPRESA = :EMP",
                                          {{"S", q.fieldByName("SERIE_CATEGORIA").value()},
                                           {"E", q.fieldByName("ESPECIE_CATEGORIA").value()},
                                           {"EMP", empresaCarga()}})
                                     .toDouble()
                               : c.scalar("SELECT NVL(MAX(SEQUENCIA_NOTA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA "
                                          "WHERE CODIGO_EMPRESA = :EMP",
                                          {{"EMP", empresaCarga()}})
                                     .toDouble();
        } else {
            v_numero_aux = c.scalar("SELECT KORVA_MAT.GERAR_NUMERO_NFE(:EMP, 'NS') FROM DUAL", {{"EMP", empresaCarga()}})
                               .toDouble();
        }
        numero.showModal();
        bool valido = false;
        numero_nota_inicial = v_aux.trimmed().toDouble(&valido);
        if (!valido) {
            ui::showMessage("Número Inválido!", ui::MessageKind::Warning);
            return;
        }
        if (sequenciaPropria) {
            if (numero_nota_inicial != v_numero_aux &&
                ui::ask("A última Nota de Saída impressa foi a " + QString::number(qint64(v_numero_aux)) + "\r" +
                            "Confirma a Impressão da Nota de número: " + QString::number(qint64(numero_nota_inicial)) + "?",
                        ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) != ui::mrYes)
                return;
            if (empresaFrigorifico() &&
                c.scalar("SELECT 1 FROM KORVA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = :N AND CODIGO_EMPRESA = :EMP AND SERIE = :S "
                         "AND ESPECIE = :E",
                         {{"N", numero_nota_inicial}, {"EMP", empresaCarga()}, {"S", q.fieldByName("SERIE_CATEGORIA").value()},
                          {"E", q.fieldByName("ESPECIE_CATEGORIA").value()}})
                    .isValid()) {
                ui::showMessage(" Já existe uma Nota impressa com este mesmo número!", ui::MessageKind::Error);
                return;
            }
        }
        confirmado = numero.ok;
    }
    // 6.
    if (!confirmado || controla_formulario < 0) {
        Ativa_Query(romaneio());
        return;
    }
    // 7.
    if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
        const double inicial = controla_formulario > 0 ? numero_nota_inicial : -1;
        if (geradorNFe()) {
            geradorNFe()(lista, quantidade, "F", inicial, 1);
        } else {
            auto janela = std::make_unique<TF_NFe>(this);
            F_NFe = janela.get();
            janela->show();
            try {
                janela->gerarNFe(lista, quantidade, "F", inicial, 1);
            } catch (...) {
                F_NFe = nullptr;
                throw;
            }
            F_NFe = nullptr;
        }
        // The notes of the document report are printed once the report is, not when it is only seen.
        if (relatorioDoc && mostra(DocumentoNotas(), "Documento")) Q_DocImpresso();
    }
    // 8.
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) {
        ExecutaRotinaImpressao(ImprimeNotaSaida, [](void* rotina) {
            reinterpret_cast<RotinaImpressaoJanela>(rotina)(reinterpret_cast<ui::Form**>(&F_Nota_Faturada));
        });
    }
    // 9.
    Ativa_Query(romaneio());
}

void TF_Nota_Faturada::Q_DocImpresso() {
    Q_Nota_Fiscal->database()->connection().execute(
        "UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM "
        "KORVA.CLAUSULA_IN WHERE CHAVE = 0) AND SEQUENCIAL_CATEGORIA_PEDIDO IN (SELECT SEQUENCIAL_CATEGORIA_PEDIDO "
        "FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE GERA_DOC_SEM_VALIDADE_FISCAL = 1)",
        {});
}

report::Document TF_Nota_Faturada::DocumentoNotas() {
    report::Document doc;
    doc.title = "Documento";
    report::FontSpec normal;
    normal.sizePt = 8;
    report::FontSpec forte = normal;
    forte.bold = true;
    if (!logoNotas_) {
        logoNotas_ = true;
        try {
            imagemNotas_ = LogotipoEmpresa();
        } catch (...) {
        }
    }
    const std::optional<QImage>& logo = imagemNotas_;
    Q_Doc->close();
    Q_Doc->open();
    for (Q_Doc->first(); !Q_Doc->eof(); Q_Doc->next()) {
        auto f = [this](const char* c) { return Q_Doc->fieldByName(c).asString(); };
        report::Page& p = doc.addPage(210, 297);
        auto texto = [&p](double x, double y, double w, const QString& t, const report::FontSpec& fs) {
            p.add(report::Item::makeText(QRectF(x, y, w, 4), t, fs, report::Align::Left));
        };
        if (logo) p.add(report::Item::makeImage(QRectF(10, 8, 30, 15), *logo, false));
        texto(45, 8, 110, f("NOME_EMPRESA"), forte);
        texto(45, 12, 110, f("ENDERECO_EMPRESA"), normal);
        texto(45, 16, 110, f("LINHA_CEP_EMPRESA"), normal);
        texto(45, 20, 110, f("LINHA_FONE_EMPRESA"), normal);
        texto(45, 24, 110, f("LINHA_SITE_EMPRESA"), normal);
        texto(160, 8, 40, "No. " + f("NUMERO"), forte);
        texto(160, 12, 40, "Série " + f("SERIE"), normal);
        texto(10, 30, 60, "Destinatário", forte);
        texto(10, 35, 120, "Nome / Razão Social: " + f("RAZAO_SOCIAL"), normal);
        texto(130, 35, 70, "C N P J / C P F: " + f("CGC"), normal);
        texto(10, 40, 120, "Endereço: " + f("ENDERECO") + ", " + f("NUMERO_CLIENTE"), normal);
        texto(130, 40, 70, "Data da emissão: " + Q_Doc->fieldByName("DATA_EMISSAO").displayText(), normal);
        texto(10, 45, 60, "Bairro / Distrito: " + f("BAIRRO"), normal);
        texto(75, 45, 50, "CEP: " + f("CEP"), normal);
        texto(130, 45, 70, "Data saída: " + Q_Doc->fieldByName("DATA_SAIDA").displayText(), normal);
        texto(10, 50, 60, "Município: " + f("CIDADE"), normal);
        texto(75, 50, 25, "U. F.: " + f("UF"), normal);
        texto(100, 50, 30, "Fone / Fax: " + f("TELEFONE"), normal);
        texto(130, 50, 70, "Hora da saída: " + f("HORA"), normal);
        texto(10, 55, 120, "Inscrição Estadual: " + f("INSCRICAO_ESTADUAL"), normal);
        double y = 62;
        texto(10, y, 60, "Fatura", forte);
        Q_Tit->close();
        Q_Tit->paramByName("sequencial_nota").setValue(Q_Doc->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        Q_Tit->open();
        for (Q_Tit->first(); !Q_Tit->eof(); Q_Tit->next()) {
            y += 4;
            texto(10, y, 190,
                  Q_Tit->fieldByName("NUMERO_TITULO").asString() + "   " + Q_Tit->fieldByName("DATA_VENCIMENTO").displayText() +
                      "   " + db::formatFloat(",0.00", Q_Tit->fieldByName("VALOR").asFloat()),
                  normal);
        }
        y += 8;
        texto(10, y, 60, "Dados do Produto", forte);
        y += 4;
        texto(10, y, 190, "Cód. Prod.   Descrição dos Produtos   Peso   Unid.   Valor Unitário   Valor Total", forte);
        Q_Item->close();
        Q_Item->paramByName("sequencial_nota").setValue(Q_Doc->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        Q_Item->open();
        for (Q_Item->first(); !Q_Item->eof(); Q_Item->next()) {
            y += 4;
            texto(10, y, 190,
                  Q_Item->fieldByName("CODIGO_PRODUTO").asString() + "   " + Q_Item->fieldByName("DESCRICAO").asString() + "   " +
                      db::formatFloat(",0.000", Q_Item->fieldByName("PESO").asFloat()) + "   " +
                      Q_Item->fieldByName("UNIDADE").asString() + "   " +
                      db::formatFloat(",0.00", Q_Item->fieldByName("VALOR_UNITARIO").asFloat()) + "   " +
                      db::formatFloat(",0.00", Q_Item->fieldByName("VALOR_TOTAL").asFloat()),
                  normal);
        }
        y += 6;
        texto(10, y, 190, "Valor Total de Produtos: " + db::formatFloat(",0.00", Q_Doc->fieldByName("TOTAL_PRODUTOS").asFloat()), forte);
        y += 8;
        texto(10, y, 190, "Transportador / Volumes Transportados", forte);
        texto(10, y + 4, 120, "Nome / Razão Social: " + f("NOME_TRANSPORTADORA"), normal);
        texto(130, y + 4, 70,
              "Frete por conta: " + QString(f("FRETE_CONTA") == "1" ? "1 - Emitente" : "2 - Destinatário"), normal);
        texto(10, y + 8, 60, "Placa: " + f("PLACA_VEICULO") + "  UF: " + f("UF_PLACA"), normal);
        texto(75, y + 8, 125, "C N P J / C P F: " + f("CGC_TRANSPORTADORA"), normal);
        texto(10, y + 12, 120, "Endereço: " + f("ENDERECO_TRANSPORTADORA"), normal);
        texto(130, y + 12, 70, "Município: " + f("CIDADE_TRANSPORTADORA") + "  UF: " + f("UF_TRANSPORTADORA"), normal);
        texto(10, y + 16, 190, "Inscrição Estadual: " + f("IE_TRANSPORTADORA"), normal);
        texto(10, y + 20, 190,
              "Quantidade: " + f("QUANTIDADE_VOLUMES") + "  Espécie: " + f("ESPECIE_VOLUMES") + "  Marca: " + f("MARCA") +
                  "  Peso Bruto: " + db::formatFloat(",0.000", Q_Doc->fieldByName("PESO_BRUTO").asFloat()) +
                  "  Peso Líquido: " + db::formatFloat(",0.000", Q_Doc->fieldByName("PESO_LIQUIDO").asFloat()),
              normal);
    }
    return doc;
}

void TF_Nota_Faturada::EscolheDuplicata() {
    if (Q_Nota_Fiscal->isEmpty() || !empresaFrigorifico()) {
        sql_impressao_duplicata = Q_Impressao_Duplicata->sql().text();
    } else if (!cargaDistribuicao()) {
        sql_impressao_duplicata = Q_VerificaMarchant->active() && Q_VerificaMarchant->fieldByName("QUANTIDADE").asInteger() > 0
                                      ? Q_DuplicataSemTitulo->sql().text()
                                      : Q_Impressao_Duplicata_MetodoC->sql().text();
    } else {
        sql_impressao_duplicata = Q_Duplicata_Marchant->sql().text();
    }
}

void TF_Nota_Faturada::B_DuplicataClick() {
    db::Query& q = *Q_Nota_Fiscal;
    if (DBGrid1->selectedRows().isEmpty()) {
        ui::showMessage("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !", ui::MessageKind::Information);
        return;
    }
    LimpaClausulaIn(1);
    clausula_in.clear();
    LimpaClausulaIn(0);
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        q.gotoBookmark(b);
        const QVariant nota = q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        InsereClausulaIn(1, nota.toDouble());
        if (empresaFrigorifico()) {
            InsereClausulaIn(0, nota.toDouble());
        } else {
            if (!clausula_in.isEmpty()) clausula_in += ",";
            clausula_in += QString::number(qint64(nota.toDouble()));
        }
    }
    VerificouCondEspeciais = false;
    ExecutaRotinaImpressao(ImprimeDuplicata, [](void* rotina) {
        reinterpret_cast<RotinaImpressaoJanela>(rotina)(reinterpret_cast<ui::Form**>(&F_Nota_Faturada));
    });
}

void TF_Nota_Faturada::B_BoletoClick() {
    clausula_in.clear();
    TF_Nota_Faturada_Detalhe_Impressao janela(nullptr);
    janela.Empresa = Q_Nota_Fiscal->isEmpty() ? 0 : Q_Nota_Fiscal->fieldByName("CODIGO_EMPRESA").asFloat();
    if (cargaDistribuicao()) janela.Q_Nota->setSql(janela.Q_NotaMarchant->sql().text());
    janela.Q_Nota->close();
    janela.Q_Nota->paramByName("romaneio").setValue(romaneio());
    janela.Q_Nota->open();
    janela.Q_Indice->close();
    janela.Q_Indice->paramByName("sequencial_romaneio").setValue(romaneio());
    janela.Q_Indice->paramByName("nota").setValue("F");
    janela.Q_Indice->paramByName("sequencial_nota_saida").setValue(0);
    janela.Q_Indice->open();
    janela.DataBase->setEnabled(!janela.Q_Indice->isEmpty());
    if (!janela.Q_Indice->isEmpty()) janela.DataBase->setDate(DataHoraServidor().date());
    janela.showModal();
}

void TF_Nota_Faturada::B_OrdemEntregaClick() {
    const db::ResultSet notas = Q_Nota_Fiscal->database()->connection().select(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :R AND SITUACAO IN ('G', 'I') "
        "ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA",
        {{"R", Q_Nota_Fiscal->isEmpty() ? romaneio() : Q_Nota_Fiscal->fieldByName("SEQUENCIAL_ROMANEIO").asFloat()}});
    LimpaClausulaIn(0);
    for (const auto& n : notas.rows) InsereClausulaIn(0, n[0].toDouble());
    if (notas.rows.isEmpty()) {
        ui::showMessage("Não há ordens de entrega a serem impressas !", ui::MessageKind::Information);
        return;
    }
    mostra(DocumentoOrdemEntrega(), "Ordem de Entrega");
    Q_Ordem_Carregamento->close();
}

report::Document TF_Nota_Faturada::DocumentoOrdemEntrega() {
    report::Document doc;
    doc.title = "Ordem de Entrega";
    report::FontSpec normal;
    normal.sizePt = 8;
    report::FontSpec forte = normal;
    forte.bold = true;
    if (!logoOrdem_) {
        logoOrdem_ = true;
        try {
            imagemOrdem_ = LogotipoEmpresa();
        } catch (...) {
        }
    }
    const std::optional<QImage>& logo = imagemOrdem_;
    Q_Ordem_Carregamento->close();
    Q_Ordem_Carregamento->open();
    db::Query& q = *Q_Ordem_Carregamento;
    QVariant carga;
    report::Page* p = nullptr;
    double y = 0;
    auto texto = [&](double x, double yy, double w, const QString& t, const report::FontSpec& fs) {
        p->add(report::Item::makeText(QRectF(x, yy, w, 4), t, fs, report::Align::Left));
    };
    auto f = [&q](const char* c) { return q.fieldByName(c).asString(); };
    auto dataExtenso = [&]() {
        const QDate d = q.fieldByName("DATA_SAIDA").asDateTime().date();
        return f("CIDADE_EMPRESA") + ", " + QString::number(d.day()).rightJustified(2, '0') + " de " + NomeMes(d.month()) +
               " de " + QString::number(d.year());
    };
    auto rodape = [&]() {
        texto(10, y + 6, 190,
              "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e condições de uso.",
              normal);
        texto(10, y + 12, 190, dataExtenso(), normal);
        texto(10, y + 24, 90, f("NOME_EMPRESA"), normal);
        texto(110, y + 24, 90, f("NOME_CLIENTE"), normal);
        texto(10, y + 28, 90, f("CNPJ_EMPRESA"), normal);
        texto(110, y + 28, 90, f("CNPJ_CLIENTE"), normal);
        texto(10, y + 32, 90, "Responsável pela Entrega", normal);
    };
    for (q.first(); !q.eof(); q.next()) {
        if (!p || q.fieldByName("SEQUENCIAL_ROMANEIO").value() != carga) {
            if (p) {
                q.prior();
                rodape();
                q.next();
            }
            carga = q.fieldByName("SEQUENCIAL_ROMANEIO").value();
            p = &doc.addPage(210, 297);
            if (logo) p->add(report::Item::makeImage(QRectF(10, 8, 30, 15), *logo, false));
            texto(80, 8, 80, "Ordem de Entrega", forte);
            texto(160, 8, 40, "Nº " + f("SEQUENCIAL_ROMANEIO"), forte);
            texto(160, 12, 40, "Data " + q.fieldByName("DATA_SAIDA").displayText(), normal);
            texto(45, 16, 150, f("NOME_EMPRESA") + " - " + f("CNPJ_EMPRESA") + " - " + f("IE_EMPRESA"), normal);
            texto(45, 20, 150, f("ENDERECO_EMPRESA") + " - " + f("CEP_EMPRESA") + " - " + f("CIDADE_EMPRESA") + "/" +
                                   f("UF_EMPRESA") + "  Fone: " + f("FONE_EMPRESA") + "  Fax: " + f("FAX_EMPRESA"),
                  normal);
            texto(10, 30, 100, "Cliente: " + f("NOME_CLIENTE"), normal);
            texto(110, 30, 90, "Fone: " + f("FONE_CLIENTE"), normal);
            texto(10, 34, 190, "Endereço: " + f("ENDERECO_ENTREGA") + " - " + f("CEP_ENTREGA") + " - " + f("CIDADE_ENTREGA") +
                                   "/" + f("UF_ENTREGA"),
                  normal);
            texto(10, 38, 100, "CNPJ: " + f("CNPJ_CLIENTE"), normal);
            texto(110, 38, 90, "Insc.Est.: " + f("IE_CLIENTE"), normal);
            texto(10, 42, 190, "Transportador: " + f("NOME_TRANSPORTADORA") + " - " + f("ENDERECO_TRANSPORTADORA") + " - " +
                                   f("CIDADE_TRANSPORTADORA") + "/" + f("UF_TRANSPORTADORA"),
                  normal);
            texto(10, 46, 100, "Motorista: " + f("MOTORISTA"), normal);
            texto(110, 46, 40, "CPF: " + f("CPF_MOTORISTA"), normal);
            texto(150, 46, 50, "Placa: " + f("PLACA_VEICULO"), normal);
            texto(10, 50, 190, "Itinerário: " + f("ITINERARIO"), normal);
            texto(10, 56, 190, "Nota      Produto                                   Unidade   Quantidade   Volumes", forte);
            y = 56;
        }
        y += 4;
        texto(10, y, 20, f("NOTA_SAIDA"), normal);
        texto(30, y, 80, f("DESCRICAO_PRODUTO"), normal);
        texto(110, y, 20, f("UNIDADE"), normal);
        texto(130, y, 25, db::formatFloat(",0.000", q.fieldByName("QUANTIDADE").asFloat()), normal);
        texto(160, y, 40, f("VOLUMES"), normal);
    }
    if (p) {
        q.last();
        rodape();
    }
    return doc;
}
