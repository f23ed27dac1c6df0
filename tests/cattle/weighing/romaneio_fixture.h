#pragma once
// A small lot (70, order 1) to print: a bull of 120 + 118 kg with a 2.5 % discount, a seized bull of
// 250 kg, a single-piece lamb and a cow whose half B has its own typification, slaughter sequences 2, 1
// and 3 (the lamb has none), a sanitary slaughter cow, farm and plant-scale weights.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/dates.h"
#include "tests/cattle/weighing/pesagem_fixture.h"
#include "tests/support/golden.h"

namespace pesagem_test {

class Romaneio : public Pesagem {
  protected:
    void SetUp() override {
        Pesagem::SetUp();
        loteVazio(4);
        exec("INSERT INTO KORVA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO, SEXO, PESAGEM) VALUES (4, 'CARNEIRO', 1, 'M', 'U')");
        exec("INSERT INTO KORVA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA, ID_ESPECIE_GADO, DESCRICAO, "
             "PESO_INICIAL, PESO_FINAL) VALUES (6, 1, 4, 'Ovino', 0, 60)");
        pesagem(7001, 1, 2, 120.00, 118.00, 1, 1, 1, 3, 2.5);
        pesagem(7002, 3, 4, 125.00, 125.00, 1, 1, 57, 3);
        pesagem(7003, 5, 0, 22.50, 0, 4, 6, 54, 3);
        pesagem(7004, 7, 8, 105.50, 104.00, 2, 2, 2, 1);
        exec("UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO_B = 9, ID_QUALIDADE_CARCACA_B = 2 WHERE ID_CARCACA_PESAGEM = 7004");
        for (auto [id, seq, pes] : std::initializer_list<std::tuple<int, int, int>>{{7101, 2, 7001}, {7102, 1, 7002}, {7104, 3, 7004}})
            exec("INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, SEQUENCIA_ABATE, "
                 "ID_ESPECIE, SEXO, ID_IDADE_GADO, ID_QUALIDADE, ID_TIPIFICACAO, CAMARA) SELECT :I, 70, :P, :S, ID_ESPECIE_GADO, "
                 "DECODE(ID_ESPECIE_GADO, 2, 'F', 'M'), 1, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, 'C02 - Câmara 2' "
                 "FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :P",
                 {{"I", id}, {"P", pes}, {"S", seq}});
        exec("INSERT INTO KORVA_PEC.ABATE_SANITARIO (ID_ABATE_SANITARIO, ID_LOTE_ABATE, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, "
             "ID_QUALIDADE_CARCACA, PESO_MEDIO) VALUES (701, 70, 2, 9, 2, 200)");
        exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = TO_DATE('10/11/2026', 'DD/MM/YYYY') WHERE ID_ORDEM_COMPRA_GADO = 1");
        exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_INICIO = NULL, OBSERVACOES = 'Lote de teste.', PESO_FAZENDA = 1000, "
             "PESO_BALANCAO_BRUTO = 980, PESO_BALANCAO_LIQUIDO = 960, DESCONTO_QUILOS = 20 WHERE ID_LOTE_ABATE = 70");
    }
};

// Compares `texto` with the golden file `nome` of tests/cattle/weighing/golden (today's date read as "<HOJE>"); with
// KORVA_GOLDEN=update in the environment the file is written instead.
inline void confereTexto(const QString& nome, QString texto) {
    texto.replace(db::serverToday().toString("dd/MM/yyyy"), "<HOJE>");
    korva::test::confereDourado("cattle/weighing/golden", nome, texto);
}

}  // namespace pesagem_test
