-- KORVA: the user messages of the common engine errors (rules read by korva.pkg_erro.mensagem_erro).
INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (10, '%UNIQUE constraint failed%', 'Registro já cadastrado. Verifique os dados informados.');
INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (20, '%NOT NULL constraint failed%', 'Campo obrigatório não informado.');
INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (30, '%FOREIGN KEY constraint failed%', 'Registro relacionado a outros cadastros. Operação não permitida.');
INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (40, '%database is locked%', 'Registro em uso por outro usuário. Tente novamente em instantes.');
INSERT INTO KORVA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM)
VALUES (50, '%CHECK constraint failed%', 'Valor inválido para o campo.');
