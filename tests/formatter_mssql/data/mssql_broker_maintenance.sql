T-SQL the way messaging and maintenance scripts write it: a Service Broker setup (message
types, contracts, queues, services, routes and their grants), the procedures that open
dialogs, send and receive messages and end conversations, the activation procedure of a queue,
and statistics maintenance (CREATE, UPDATE and DROP STATISTICS, RAISERROR in its old forms).
Each case below a line "@@@@" is one text; every one must format, keep every token and format
to the same text again.
@@@@
USE [OrderProcessing]
GO
IF NOT EXISTS (SELECT * FROM sys.service_message_types WHERE name = N'//Orders/Request')
    CREATE MESSAGE TYPE [//Orders/Request] VALIDATION = WELL_FORMED_XML;
IF NOT EXISTS (SELECT * FROM sys.service_message_types WHERE name = N'//Orders/Reply')
    CREATE MESSAGE TYPE [//Orders/Reply] VALIDATION = WELL_FORMED_XML;
GO
CREATE CONTRACT [//Orders/Contract]
    ([//Orders/Request] SENT BY INITIATOR,
     [//Orders/Reply] SENT BY TARGET);
GO
CREATE QUEUE dbo.OrderTargetQueue
    WITH STATUS = ON,
    ACTIVATION (STATUS = ON, PROCEDURE_NAME = dbo.usp_ProcessOrderQueue, MAX_QUEUE_READERS = 4, EXECUTE AS OWNER);
CREATE QUEUE dbo.OrderInitiatorQueue;
GO
CREATE SERVICE [//Orders/TargetService] ON QUEUE dbo.OrderTargetQueue ([//Orders/Contract]);
CREATE SERVICE [//Orders/InitiatorService] ON QUEUE dbo.OrderInitiatorQueue;
GO
CREATE ROUTE OrderRoute WITH SERVICE_NAME = '//Orders/TargetService', ADDRESS = 'LOCAL';
GO
@@@@
IF EXISTS (SELECT * FROM sys.services WHERE name = N'//Orders/TargetService')
BEGIN
    DROP SERVICE [//Orders/TargetService];
END
IF EXISTS (SELECT * FROM sys.service_queues WHERE name = N'OrderTargetQueue')
    DROP QUEUE dbo.OrderTargetQueue;
DROP CONTRACT [//Orders/Contract];
DROP MESSAGE TYPE [//Orders/Request];
DROP MESSAGE TYPE [//Orders/Reply];
DROP ROUTE OrderRoute;
@@@@
ALTER QUEUE dbo.OrderTargetQueue WITH ACTIVATION (STATUS = OFF);
GO
ALTER QUEUE dbo.OrderTargetQueue
    WITH ACTIVATION (STATUS = ON, PROCEDURE_NAME = dbo.usp_ProcessOrderQueue, MAX_QUEUE_READERS = 2, EXECUTE AS SELF);
GO
@@@@
CREATE PROCEDURE dbo.usp_SendOrder
    @OrderID int,
    @Payload xml
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @h uniqueidentifier;

    BEGIN TRANSACTION;
    BEGIN DIALOG CONVERSATION @h
        FROM SERVICE [//Orders/InitiatorService]
        TO SERVICE '//Orders/TargetService'
        ON CONTRACT [//Orders/Contract]
        WITH ENCRYPTION = OFF;

    SEND ON CONVERSATION @h MESSAGE TYPE [//Orders/Request] (@Payload);
    COMMIT TRANSACTION;
END
GO
@@@@
CREATE PROCEDURE dbo.usp_ProcessOrderQueue
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @h uniqueidentifier,
            @type sysname,
            @body xml;

    WHILE (1 = 1)
    BEGIN
        BEGIN TRANSACTION;

        WAITFOR (
            RECEIVE TOP (1)
                @h = conversation_handle,
                @type = message_type_name,
                @body = CAST(message_body AS xml)
            FROM dbo.OrderTargetQueue
        ), TIMEOUT 5000;

        IF @@ROWCOUNT = 0
        BEGIN
            ROLLBACK TRANSACTION;
            BREAK;
        END

        IF @type = N'//Orders/Request'
        BEGIN
            INSERT INTO dbo.OrderLog (ConversationHandle, Body) VALUES (@h, @body);
            SEND ON CONVERSATION @h MESSAGE TYPE [//Orders/Reply] (N'<ok/>');
            END CONVERSATION @h;
        END
        ELSE IF @type = N'http://schemas.microsoft.com/SQL/ServiceBroker/Error'
        BEGIN
            END CONVERSATION @h WITH ERROR = 50001 DESCRIPTION = 'The order could not be processed';
        END
        ELSE IF @type = N'http://schemas.microsoft.com/SQL/ServiceBroker/EndDialog'
            END CONVERSATION @h WITH CLEANUP;

        COMMIT TRANSACTION;
    END
END
GO
@@@@
DECLARE @h uniqueidentifier, @related uniqueidentifier, @group uniqueidentifier;
BEGIN DIALOG @h
    FROM SERVICE [//Orders/InitiatorService]
    TO SERVICE '//Orders/TargetService', 'CURRENT DATABASE'
    ON CONTRACT [//Orders/Contract]
    WITH RELATED_CONVERSATION = @related, LIFETIME = 3600, ENCRYPTION = ON;
BEGIN CONVERSATION TIMER (@h) TIMEOUT = 120;
GET CONVERSATION GROUP @group FROM dbo.OrderTargetQueue;
MOVE CONVERSATION @h TO @group;
RECEIVE TOP (10) conversation_handle, message_body FROM dbo.OrderInitiatorQueue;
SEND ON CONVERSATION @h;
END CONVERSATION @h;
@@@@
GRANT SELECT, INSERT ON dbo.OrderLog TO OrderProcessor WITH GRANT OPTION;
GRANT EXECUTE ON dbo.usp_SendOrder TO OrderSender;
GRANT CREATE TABLE, CREATE VIEW TO Reporting;
DENY DELETE ON dbo.OrderLog TO OrderSender;
REVOKE INSERT ON dbo.OrderLog FROM OrderSender;
@@@@
-- Nightly statistics maintenance.
CREATE STATISTICS st_Orders_CustomerDate ON dbo.Orders (CustomerID, OrderDate);
CREATE STATISTICS st_Orders_Open ON dbo.Orders (Status) WHERE Status = 'open' WITH FULLSCAN, NORECOMPUTE;
CREATE STATISTICS st_Lines_Product ON dbo.OrderLines (ProductID) WITH SAMPLE 50 PERCENT;
GO
DROP STATISTICS dbo.Orders.st_Orders_CustomerDate, dbo.OrderLines.st_Lines_Product;
GO
@@@@
CREATE PROCEDURE dbo.usp_RefreshStatistics
    @FullScan bit = 0
AS
BEGIN
    SET NOCOUNT ON;
    IF @FullScan = 1
    BEGIN
        UPDATE STATISTICS dbo.Orders WITH FULLSCAN;
        UPDATE STATISTICS dbo.OrderLines WITH FULLSCAN;
    END
    ELSE
    BEGIN
        UPDATE STATISTICS dbo.Orders st_Orders_Open WITH SAMPLE 25 PERCENT;
        UPDATE STATISTICS dbo.OrderLines;
    END
    IF @@ERROR <> 0
        RAISERROR 50001 'Statistics could not be refreshed';
    ELSE
        RAISERROR ('Statistics refreshed on %s', 0, 1, @@SERVERNAME) WITH NOWAIT;
END
GO
@@@@
DECLARE @msgid int = 50002, @msg varchar(200) = 'Index maintenance failed';
IF @@TRANCOUNT > 0
    RAISERROR @msgid @msg
RAISERROR 50003, 'Table %s has no statistics', 'dbo.Orders'
RAISERROR ('Progress: %d of %d', 10, 1, 5, 20) WITH NOWAIT, LOG
